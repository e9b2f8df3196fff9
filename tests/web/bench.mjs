// The page's figures: what it transfers, gzipped; the time from navigation
// to its first answer in headless chromium, against a blank page served the
// same way in the same run; and the time of one conversion as you type.
// Each page load is in a fresh browser context: no cache, no service worker.
//   node bench.mjs SITE [RUNS]
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { CHROMIUM, CHROMIUM_ARGS, servePage } from './browser.mjs';

const [site, runs = '10'] = process.argv.slice(2);
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const row = (figure, measured, goal = '') => console.log(`${figure.padEnd(58)} ${measured.padStart(14)}   ${goal}`);

// What the page loads: every file of the site but the icons that only a
// browser installing it fetches.
let raw = 0, gzipped = 0;
for (const file of readdirSync(site).filter(name => !/^icon-\d+\.png$/.test(name))) {
  const bytes = readFileSync(join(site, file));
  raw += bytes.length;
  gzipped += gzipSync(bytes, { level: 9 }).length;
}
const wasm = readFileSync(join(site, 'mensurix.wasm'));

const blankDir = mkdtempSync(join(tmpdir(), 'mx-blank-'));
writeFileSync(join(blankDir, 'index.html'), '<!doctype html><title>blank</title>');
const page = await servePage(site), blank = await servePage(blankDir);
const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS });

// Milliseconds from navigation until `done` in a fresh context.
async function load(url, done) {
  const context = await browser.newContext({ serviceWorkers: 'block' });
  const tab = await context.newPage();
  await tab.goto(url);
  const ms = await tab.evaluate(done);
  await context.close();
  return ms;
}
const firstAnswer = () => new Promise(resolve => {
  const answer = () => {
    document.getElementById('number').value = '98.6';
    document.getElementById('classic-form').requestSubmit();
    resolve(performance.now());
  };
  if (document.body.dataset.ready) answer();
  else new MutationObserver(answer).observe(document.body, { attributes: true });
});
const loaded = () => new Promise(resolve => {
  const end = () => resolve(performance.getEntriesByType('navigation')[0].loadEventEnd);
  if (document.readyState === 'complete') setTimeout(end); else addEventListener('load', () => setTimeout(end));
});
const pageTimes = [], blankTimes = [];
for (let i = 0; i < Number(runs); ++i) {
  blankTimes.push(await load(blank.url, loaded));
  pageTimes.push(await load(`${page.url}#classic`, firstAnswer));
}

// One conversion as you type: the page's whole handling of Convert (the
// core's answer and the fields updated), of a keystroke in the filter, and
// the core's call alone, in the page's own module.
const context = await browser.newContext({ serviceWorkers: 'block' });
const tab = await context.newPage();
await tab.goto(`${page.url}#classic`);
await tab.waitForSelector('body[data-ready]');
const perEvent = await tab.evaluate(async () => {
  const REPEATS = 2000;
  const time = (act) => {
    const start = performance.now();
    for (let i = 0; i < REPEATS; ++i) act(i);
    return (performance.now() - start) / REPEATS * 1000;
  };
  const form = document.getElementById('classic-form'), filter = document.getElementById('filter');
  const number = document.getElementById('number');
  const convert = time(i => { number.value = String(i % 2 ? 98.6 : 451); form.requestSubmit(); });
  const keystroke = time(i => { filter.value = i % 2 ? 'celsius' : 'celsiu'; filter.dispatchEvent(new Event('input')); });
  const line = document.getElementById('request-line');
  const request = time(i => { line.value = i % 2 ? '3 miles to km' : '3 miles to k'; line.dispatchEvent(new Event('input')); });
  const { openCore } = await import('./mensurix.js');
  const core = await openCore(fetch('mensurix.wasm'));
  const call = time(i => core.convert(335, i % 2 ? '98.6' : '451', 6));
  return { convert, keystroke, request, call };
});
await context.close();
await browser.close();
page.stop();
blank.stop();
rmSync(blankDir, { recursive: true, force: true });

row('figure', 'measured', 'goal');
row('page, all files: raw / gzipped', `${(raw / 1024).toFixed(1)} / ${(gzipped / 1024).toFixed(1)} KiB`, '<= 150 KB gzipped');
row('  of which mensurix.wasm: raw / gzipped', `${(wasm.length / 1024).toFixed(1)} / ${(gzipSync(wasm, { level: 9 }).length / 1024).toFixed(1)} KiB`);
row(`navigation to the first answer (median of ${runs})`, `${median(pageTimes).toFixed(0)} ms`);
row(`navigation to a blank page's load (median of ${runs})`, `${median(blankTimes).toFixed(0)} ms`);
row('one Convert, answer shown (in the page)', `${perEvent.convert.toFixed(1)} us`);
row('one keystroke in the filter, list narrowed (in the page)', `${perEvent.keystroke.toFixed(1)} us`);
row('one keystroke in the request line, answer shown (in the page)', `${perEvent.request.toFixed(1)} us`);
row('one conversion in the core, called from the module', `${perEvent.call.toFixed(2)} us`);
