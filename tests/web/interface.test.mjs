// The WebAssembly module against the native build: for every row, a set of
// numbers (temperatures near their limits among them) and several digit
// counts, the page's Convert gives the native interface's effects and the
// texts of the native `mensurix`, character for character.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { CONVERTED, openCore } from '../../web/mensurix.js';

const root = fileURLToPath(new URL('../../', import.meta.url));
const core = await openCore(readFileSync(`${root}build/web/site/mensurix.wasm`));
const ROWS = 690;

// Every build is tried with the same requests: no selection and every row,
// digit counts, and numbers with temperatures near their limits among them
// (tests/web/face_texts.cpp holds them). Those whose numbers only the
// window's field takes (blanks, nothing, more than twelve characters) are
// not for the command line.
const requests = execFileSync(`${root}build/native/face_texts`, ['--requests'], { maxBuffer: 1 << 28 }).toString()
  .split('\n').filter(line => line).map(line => {
    const [row, digits, number, fieldOnly] = line.split('\t');
    return { row: Number(row), digits: Number(digits), number, fieldOnly: fieldOnly === '1' };
  });
const DIGITS = [...new Set(requests.map(r => r.digits))];

function pageText(effects) {
  return effects.warning ?? effects.output;
}

test('the module gives the native interface\'s effects for every row', () => {
  const native = execFileSync(`${root}build/native/face_texts`, ['--all'], { maxBuffer: 1 << 28 })
    .toString().split('\n');
  requests.forEach((r, i) => {
    const e = core.convert(r.row, r.number, r.digits);
    const flags = (e.warning !== null) | (e.input !== null) << 1 | (e.output !== null) << 2 | e.focusInput << 3;
    const mine = [flags, e.warning ?? '', e.input ?? '', e.output ?? ''].join('\t');
    assert.equal(mine, native[i], `row ${r.row}, digits ${r.digits}, number "${r.number}"`);
  });
});

test('the module gives mensurix\'s texts for every row', () => {
  for (const digits of DIGITS) {
    const lines = requests.filter(r => r.digits === digits && r.row >= 0 && !r.fieldOnly);
    let results, messages;
    const option = digits ? ['--digits', String(digits)] : ['--exact'];
    try {
      results = execFileSync(`${root}build/native/mensurix`, ['--batch', ...option], {
        input: lines.map(r => `${r.number} ${r.row}\n`).join(''),
        maxBuffer: 1 << 28, stdio: ['pipe', 'pipe', 'pipe'],
      }).toString();
      messages = '';
    } catch (failed) {  // some lines refused: exit status 1
      assert.equal(failed.status, 1, failed.stderr.toString());
      results = failed.stdout.toString();
      messages = failed.stderr.toString();
    }
    const message = new Map();
    for (const m of messages.matchAll(/^mensurix: line (\d+): (.*)$/gm)) message.set(Number(m[1]), m[2]);
    const out = results.split('\n');
    lines.forEach((r, i) => {
      const theirs = out[i] || message.get(i + 1);
      assert.equal(pageText(core.convert(r.row, r.number, digits)), theirs,
                   `row ${r.row}, number "${r.number}", ${option.join(' ')}`);
    });
  }
});

test('the module lists the rows as the native interface does', () => {
  const sorted = core.sortedRows();
  assert.equal(sorted.length, ROWS);
  assert.deepEqual([...sorted].sort((a, b) => a - b), [...Array(ROWS).keys()]);
  assert.equal(core.label(sorted[0]), 'Acres to Square metres -- Area');
  assert.deepEqual(core.matchingRows('celsius fahr').map(core.label),
                   ['Degree Fahrenheit to Degrees Celsius -- Temperature',
                    'Degrees Celsius to Degrees Fahrenheit -- Temperature']);
});

// A request too long for the core to read whole is refused, not read short.
test('a request line too long is refused whole', () => {
  for (const line of ['1'.repeat(4097), `1 ${'mile '.repeat(2000)}to km`]) {
    const reply = core.answer(line, 6);
    assert.notEqual(reply.kind, CONVERTED);
    assert.equal(reply.message, 'request text too long');
  }
});

// mensurix NUMBER CONVERSION... writes the result, and its note or refusal
// after "mensurix: " on standard error; the page shows the same texts.
test('the request line answers as mensurix does', () => {
  const requests = ['3 miles to km', '100 F to C', '5ft in cm', '-40 celsius to fahrenheit',
                    '-300 C to F', '12 48', '1e400 inch to feet', '3 frobs to km', '3 miles to kg',
                    '12 inches', '20°C to F'];
  for (const line of requests)
    for (const digits of [6, 17, 0]) {
      const option = digits ? ['--digits', String(digits)] : ['--exact'];
      const run = spawnSync(`${root}build/native/mensurix`, [...option, ...line.split(' ')]);
      const stdout = run.stdout.toString(), stderr = run.stderr.toString();
      const reply = core.answer(line, digits);
      if (reply.kind === CONVERTED) {
        assert.equal(reply.result, stdout.trimEnd(), `${line} ${option}`);
        assert.equal(reply.note ? `mensurix: ${reply.note}` : '', stderr.trimEnd(), `${line} ${option}`);
      } else {
        assert.equal(stdout, '', `${line} ${option}`);
        const said = (reply.note ? `mensurix: ${reply.note}\n` : '') + `mensurix: ${reply.message}`;
        assert.equal(said.trimEnd(), stderr.trimEnd(), `${line} ${option}`);
      }
    }
});
