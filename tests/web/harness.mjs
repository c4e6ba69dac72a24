// What browser_check.mjs drives the page with: a static server on 127.0.0.1,
// Debian's Chromium, a watched tab, and downloads caught as files.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css'};

export class CheckFailure extends Error {}

export function expect(condition, message) {
  if (!condition) throw new CheckFailure(message);
}

// Serves the files of dir and records every path asked for.
export async function serve(dir) {
  const asked = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://host').pathname).slice(1);
    asked.push(name);
    const file = path.join(dir, name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {server, asked, origin: `http://127.0.0.1:${server.address().port}`};
}

export function temporaryDirectory(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Debian's Chromium; the networking switches keep a closed network quiet.
export function launch() {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           `--user-data-dir=${temporaryDirectory('lossless-profile-')}`],
  });
}

// A tab whose requests, dialogs, script errors and console errors are kept.
export async function openTab(browser) {
  const page = await browser.newPage();
  const seen = {requests: [], dialogs: [], errors: []};
  page.on('request', (request) => seen.requests.push(request.url()));
  page.on('dialog', (dialog) => {
    seen.dialogs.push(dialog.message());
    dialog.dismiss();
  });
  page.on('pageerror', (error) => seen.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') seen.errors.push(message.text());
  });
  // A blocked load or handler counts as an error too.
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      console.error(`content-security-policy blocked ${event.blockedURI} (${event.violatedDirective})`);
    });
  });
  const downloads = temporaryDirectory('lossless-downloads-');
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior',
                     {behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true});
  return {page, seen, session, downloads};
}

// Chromium drops a frame's eleventh download within a second without a word,
// so a tab's clicks are spaced to at most this many in any such window.
const kDownloadsPerWindow = 10;
const kDownloadWindowMs = 1200;  // a second, with a margin

async function awaitDownloadTurn(tab) {
  tab.downloadTimes ??= [];
  const times = tab.downloadTimes;
  if (times.length >= kDownloadsPerWindow) {
    const wait = times[times.length - kDownloadsPerWindow] + kDownloadWindowMs - Date.now();
    if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
  }
  times.push(Date.now());
  if (times.length > kDownloadsPerWindow) times.shift();
}

// Clicks the link with the given id and returns the file it downloads and the
// name the page suggested for it.
export async function download(tab, linkId) {
  await awaitDownloadTurn(tab);
  const done = new Promise((resolve, reject) => {
    let name = '';
    const timeout = setTimeout(() => reject(new CheckFailure(`no download from #${linkId}`)), 15000);
    const begin = (event) => { name = event.suggestedFilename; };
    const progress = (event) => {
      if (event.state !== 'completed' && event.state !== 'canceled') return;
      clearTimeout(timeout);
      tab.session.off('Browser.downloadWillBegin', begin);
      tab.session.off('Browser.downloadProgress', progress);
      if (event.state === 'canceled') reject(new CheckFailure(`download from #${linkId} canceled`));
      else resolve({bytes: fs.readFileSync(path.join(tab.downloads, event.guid)), name});
    };
    tab.session.on('Browser.downloadWillBegin', begin);
    tab.session.on('Browser.downloadProgress', progress);
  });
  await tab.page.click(`#${linkId}`);
  return done;
}

// Waits until the page has finished one more run than before; returns its state.
export async function nextRun(page, before, timeout = 60000) {
  await page.waitForFunction((count) => Number(document.body.dataset.runs || 0) > count,
                             {timeout}, before);
  return page.evaluate(() => document.body.dataset.state);
}

export function runCount(page) {
  return page.evaluate(() => Number(document.body.dataset.runs || 0));
}
