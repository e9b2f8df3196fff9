// The page served from this machine and Debian's chromium driven headless:
// shared by the browser tests and the bench. Nothing reaches the network.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const CHROMIUM = '/usr/bin/chromium';
// Chromium as root needs no sandbox; everything that would call out is off.
export const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// The built page, build/web/site, served on 127.0.0.1 at a free port.
export function servePage(site) {
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', site, '0'],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', chunk => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', code => reject(new Error(`the page's server ended (${code}): ${said}`)));
  });
}

// Chromium with a fresh profile of its own, removed on closing.
export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'mx-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_ARGS,
  });
  const close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}
