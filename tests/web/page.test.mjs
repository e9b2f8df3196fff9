// The page in Debian's chromium, headless: both views used by mouse and by
// keyboard alone, warnings, digits, copying, a phone's width, a reload
// without network, and axe-core's accessibility check. Screenshots of both
// views at phone and desktop width, light and dark, land in
// build/web/screenshots for looking at; nothing compares their pixels.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { servePage, launchChromium } from './browser.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
const site = `${root}build/web/site`;
const shots = `${root}build/web/screenshots`;
const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const INVALID = 'Invalid input. Please re-enter number of units.';
const EMPTY = 'Please enter number of input units.';
const NO_SELECTION = 'No conversion selected.';
const BELOW_ZERO_CELSIUS = 'Invalid temperature. Cannot be less than -273.15 degrees Celsius (absolute zero). Please re-enter.';

let server, chromium;
before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await servePage(site);
  chromium = await launchChromium();
  await chromium.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url.slice(0, -1) });
});
after(async () => {
  await chromium?.close();
  server?.stop();
});

async function open({ width = 1024, height = 768, colorScheme = 'light', view = '' } = {}) {
  const page = await chromium.context.newPage();
  await page.setViewportSize({ width, height });
  await page.emulateMedia({ colorScheme });
  await page.goto(server.url + view);
  await page.waitForSelector('body[data-ready]');
  return page;
}

async function choose(page, filter, label) {
  await page.fill('#filter', filter);
  await page.selectOption('#conversion', { label });
}

const text = (page, selector) => page.textContent(selector);
const focused = page => page.evaluate(() => document.activeElement.id);

test('the classic form converts what is chosen, the list narrowing as the filter is typed', async () => {
  const page = await open({ view: '#classic' });
  assert.equal(await page.locator('#conversion option').count(), 690);
  assert.equal(await page.inputValue('#conversion'), '240');  // the window's first entry, selected
  await page.locator('#filter').pressSequentially('inches feet length uk');
  assert.deepEqual(await page.locator('#conversion option').allTextContents(),
                   ['Feet to Inches -- Length/UK', 'Inches to Feet -- Length/UK']);
  assert.equal(await text(page, '#shown-count'), '(2 of 690)');
  await page.selectOption('#conversion', { label: 'Inches to Feet -- Length/UK' });
  await page.fill('#number', '-5');
  await page.click('#convert');
  assert.equal(await text(page, '#result'), '-0.416667');
  await page.fill('#number', '1234567890125');  // the field holds twelve characters
  assert.equal(await page.inputValue('#number'), '123456789012');
  await choose(page, 'celsius fahrenheit', 'Degrees Celsius to Degrees Fahrenheit -- Temperature');
  await page.fill('#number', '-40');
  await page.press('#number', 'Enter');
  assert.equal(await text(page, '#result'), '-40');
  await page.close();
});

test('warnings show in the page and leave the fields as the window leaves them', async () => {
  const page = await open({ view: '#classic' });
  const cases = [
    // number, filter, warning, number after, result after
    ['abc', 'inches feet', INVALID, '', ''],
    ['', 'inches feet', EMPTY, '', '1'],
    ['-300', 'degrees celsius to degrees fahrenheit', BELOW_ZERO_CELSIUS, '', ''],
    ['5', 'no such words', NO_SELECTION, '5', '1'],
  ];
  for (const [number, filter, warning, numberAfter, resultAfter] of cases) {
    await choose(page, 'inches to feet uk', 'Inches to Feet -- Length/UK');
    await page.fill('#number', '12');
    await page.click('#convert');
    await page.fill('#filter', filter);
    await page.fill('#number', number);
    await page.click('#convert');
    assert.equal(await text(page, '#warning'), warning, number);
    assert.equal(await page.inputValue('#number'), numberAfter, number);
    assert.equal(await text(page, '#result'), resultAfter, number);
    if (warning !== NO_SELECTION) assert.equal(await focused(page), 'number', number);
  }
  await page.click('#erase');
  assert.deepEqual([await page.inputValue('#number'), await text(page, '#result'), await text(page, '#warning')],
                   ['', '', '']);
  assert.equal(await focused(page), 'number');
  await page.close();
});

test('the digits chosen show the same value; Copy puts the result on the clipboard', async () => {
  const page = await open({ view: '#classic' });
  await choose(page, 'inches to feet uk', 'Inches to Feet -- Length/UK');
  await page.fill('#number', '-5');
  await page.click('#convert');
  for (const [digits, shown] of [['0', '-0.41666666666666663'], ['10', '-0.4166666667'], ['6', '-0.416667']]) {
    await page.selectOption('#digits', digits);
    assert.equal(await text(page, '#result'), shown);
  }
  await page.click('#copy-result');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '-0.416667');
  assert.equal(await text(page, '#copied'), 'Copied -0.416667');
  await page.close();
});

test('the keyboard alone reaches every control and converts', async () => {
  const page = await open({ view: '#classic' });
  const order = [];
  for (let i = 0; i < 5; ++i) {
    await page.keyboard.press('Tab');
    order.push(await focused(page));
  }
  // From the view, as its address puts it first; Copy waits for a result
  assert.deepEqual(order, ['number', 'filter', 'conversion', 'convert', 'erase']);
  for (const id of ['convert', 'conversion', 'filter', 'number', 'digits', 'to-classic', 'to-request']) {
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(page), id);
  }
  await page.focus('#number');
  await page.keyboard.type('100');
  await page.keyboard.press('Tab');
  await page.keyboard.type('degrees celsius to degrees');
  await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  assert.equal(await text(page, '#result'), '212');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'copy-result');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '212');
  await page.close();
});

test('the request line answers as you type', async () => {
  const page = await open({ view: '#request' });
  await page.locator('#request-line').pressSequentially('100 F to C');
  assert.equal(await text(page, '#answer'), '37.7778');
  assert.notEqual(await text(page, '#answer-note'), '');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '37.7778');
  await page.fill('#request-line', '3 frobs to km');
  assert.equal(await text(page, '#answer'), '');
  assert.notEqual(await text(page, '#answer-message'), '');
  await page.close();
});

test('the page fits a 360-pixel phone and a desktop, light and dark', async () => {
  const views = ['#request', '#classic'];
  for (const [device, width, height] of [['phone', 360, 780], ['desktop', 1280, 900]])
    for (const colorScheme of ['light', 'dark'])
      for (const view of views) {
        const page = await open({ width, height, colorScheme, view });
        if (view === '#classic') {
          await choose(page, 'celsius', 'Degree Fahrenheit to Degrees Celsius -- Temperature');
          await page.fill('#number', '98.6');
          await page.click('#convert');
        } else {
          await page.fill('#request-line', '3 miles to km');
        }
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth),
                  `${view} scrolls sideways at ${width} pixels`);
        await page.screenshot({ path: `${shots}/${view.slice(1)}-${device}-${colorScheme}.png`, fullPage: true });
        await page.close();
      }
});

test('once loaded, the page works without a network', async () => {
  const page = await open({ view: '#classic' });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();  // now under the service worker's control
  await page.waitForSelector('body[data-ready]');
  await chromium.context.setOffline(true);
  try {
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    await choose(page, 'inches to feet uk', 'Inches to Feet -- Length/UK');
    await page.fill('#number', '12');
    await page.click('#convert');
    assert.equal(await text(page, '#result'), '1');
  } finally {
    await chromium.context.setOffline(false);
    await page.close();
  }
});

test('axe-core finds no accessibility violation in either view, light or dark', async () => {
  const views = ['#request', '#classic'];
  for (const colorScheme of ['light', 'dark'])
    for (const view of views) {
      const page = await open({ colorScheme, view });
      if (view === '#classic') {  // a result, then a warning on show
        await page.fill('#number', '5');
        await page.click('#convert');
        await page.fill('#number', 'x');
        await page.click('#convert');
      } else {
        await page.fill('#request-line', '3 miles to km');
      }
      await page.addScriptTag({ path: axeScript });
      const violations = await page.evaluate(async () => (await axe.run()).violations
        .map(v => `${v.id}: ${v.nodes.map(n => n.target.join(' ')).join(', ')}`));
      assert.deepEqual(violations, [], `${view}, ${colorScheme}`);
      await page.close();
    }
});
