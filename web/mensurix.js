// Mensurix in the browser: the core, compiled to mensurix.wasm, behind the
// page's two views. openCore() is all a program needs (the Node tests use
// it too); the rest wires the page.

// What mx_convert did (web/interface.h).
const WARNED = 1, INPUT_SET = 2, OUTPUT_SET = 4, FOCUS_INPUT = 8;
// What mx_answer made of a request line (naming/naming.h).
export const CONVERTED = 0;

// The core from a fetch of mensurix.wasm (the page) or its bytes (Node).
export async function openCore(source) {
  const { instance } = source instanceof Promise || source instanceof Response
    ? await WebAssembly.instantiateStreaming(source, {})
    : await WebAssembly.instantiate(source, {});
  const core = instance.exports;
  core._initialize();
  const encoder = new TextEncoder(), decoder = new TextDecoder();
  const textAddress = core.mx_text();
  const TEXT_BYTES = 8192;  // MX_TEXT_BYTES

  const put = text => {
    const buffer = new Uint8Array(core.memory.buffer, textAddress, TEXT_BYTES);
    buffer[encoder.encodeInto(text, buffer.subarray(0, TEXT_BYTES - 1)).written] = 0;
  };
  const get = address => {
    const bytes = new Uint8Array(core.memory.buffer);
    return decoder.decode(bytes.subarray(address, bytes.indexOf(0, address)));
  };
  const rows = count => Array.from(new Int32Array(core.memory.buffer, core.mx_rows(), count));

  return {
    label: row => get(core.mx_label(row)),
    sortedRows: () => rows(core.mx_sorted_rows()),
    matchingRows(words) {
      put(words);
      return rows(core.mx_matching_rows());
    },
    // The window's Convert: what it warns, and what the fields become
    // (null: left as they are).
    convert(row, number, digits) {
      put(number);
      const effects = core.mx_convert(row, digits);
      return {
        warning: effects & WARNED ? get(core.mx_warning()) : null,
        input: effects & INPUT_SET ? get(core.mx_input()) : null,
        output: effects & OUTPUT_SET ? get(core.mx_output()) : null,
        focusInput: (effects & FOCUS_INPUT) !== 0,
      };
    },
    // The request line "NUMBER CONVERSION...", answered as mensurix answers.
    answer(line, digits) {
      put(line);
      const kind = core.mx_answer(digits);
      const note = get(core.mx_answer_note());  // also before a refusal of the value
      return kind === CONVERTED
        ? { kind, result: get(core.mx_answer_result()), note }
        : { kind, note, message: get(core.mx_answer_message()) };
    },
  };
}

// ---- The page ---------------------------------------------------------------

const $ = id => document.getElementById(id);

function digits() { return Number($('digits').value); }

async function copy(text) {
  try {
    await navigator.clipboard.writeText(text);
    $('copied').textContent = `Copied ${text}`;
  } catch {
    $('copied').textContent = 'This browser did not allow copying.';
  }
}

function showView(name, focus) {
  for (const view of ['request', 'classic']) {
    $(view).hidden = view !== name;
    const link = $(`to-${view}`);
    if (view === name) link.setAttribute('aria-current', 'page');
    else link.removeAttribute('aria-current');
  }
  if (focus) $(name === 'request' ? 'request-line' : 'number').focus();
}

function startRequestLine(core) {
  const line = $('request-line'), answer = $('answer'), note = $('answer-note');
  const message = $('answer-message'), copyButton = $('copy-answer');
  const update = () => {
    message.replaceChildren();
    answer.textContent = note.textContent = '';
    copyButton.disabled = true;
    if (!line.value.trim()) return;
    const reply = core.answer(line.value, digits());
    if (reply.kind === CONVERTED) {
      answer.textContent = reply.result;
      note.textContent = reply.note;
      copyButton.disabled = false;
      return;
    }
    note.textContent = reply.note;
    // A sentence, then the readings or suggestions it lists.
    const [sentence, ...listed] = reply.message.split('\n').filter(Boolean);
    const first = document.createElement('p');
    first.textContent = sentence;
    message.append(first);
    if (listed.length) {
      const list = document.createElement('ul');
      list.append(...listed.map(text => Object.assign(document.createElement('li'), { textContent: text.trim() })));
      message.append(list);
    }
  };
  line.addEventListener('input', update);
  $('digits').addEventListener('change', update);
  line.addEventListener('keydown', event => {
    if (event.key === 'Enter' && !copyButton.disabled) copy(answer.textContent);
  });
  copyButton.addEventListener('click', () => copy(answer.textContent));
}

function startClassicForm(core) {
  const number = $('number'), filter = $('filter'), list = $('conversion');
  const result = $('result'), warning = $('warning'), copyButton = $('copy-result');
  const sorted = core.sortedRows();
  const options = new Map(sorted.map(row => [row, new Option(core.label(row), row)]));
  let converted = null;  // the row and text of the result shown

  const narrow = () => {
    const matching = new Set(core.matchingRows(filter.value));
    const selected = list.value;
    list.replaceChildren(...sorted.filter(row => matching.has(row)).map(row => options.get(row)));
    if (list.value !== selected || selected === '') list.selectedIndex = list.options.length ? 0 : -1;
    $('shown-count').textContent = matching.size === sorted.length ? '' : `(${list.options.length} of ${sorted.length})`;
  };
  const show = (row, text) => {
    const effects = core.convert(row, text, digits());
    warning.textContent = effects.warning ?? '';
    if (effects.input !== null) number.value = effects.input;
    if (effects.output !== null) result.textContent = effects.output;
    if (effects.focusInput) number.focus();
    converted = effects.output && !effects.warning ? { row, text } : null;
    copyButton.disabled = !result.textContent;
  };

  narrow();
  filter.addEventListener('input', narrow);
  $('classic-form').addEventListener('submit', event => {
    event.preventDefault();
    show(list.selectedIndex < 0 ? -1 : Number(list.value), number.value);
  });
  $('erase').addEventListener('click', () => {
    number.value = result.textContent = warning.textContent = '';
    converted = null;
    copyButton.disabled = true;
    number.focus();
  });
  $('digits').addEventListener('change', () => {
    if (converted) show(converted.row, converted.text);
  });
  copyButton.addEventListener('click', () => copy(result.textContent));
}

async function start() {
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  const core = await openCore(fetch('mensurix.wasm'));
  const views = ['request', 'classic'];
  startRequestLine(core);
  startClassicForm(core);
  const current = () => (views.includes(location.hash.slice(1)) ? location.hash.slice(1) : views[0]);
  window.addEventListener('hashchange', () => showView(current(), true));
  $('loading').remove();
  showView(current(), false);
  document.body.dataset.ready = 'true';
}

if (typeof document !== 'undefined') start();
