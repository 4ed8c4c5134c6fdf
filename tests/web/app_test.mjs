// The page as an application: what it costs at rest, how it behaves inside another page.
//
//   node --test tests/web/app_test.mjs
// KENTRIKH_WEB_PAGE (build-web/web/kentrikh.html) and CHROMIUM (/usr/bin/chromium) as for
// web_test.mjs; KENTRIKH_IDLE_SECONDS (3) how long the page is watched at rest.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {copyFileSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pageFile = resolve(process.env.KENTRIKH_WEB_PAGE ?? join(root, 'build-web/web/kentrikh.html'));
const IdleSeconds = Number(process.env.KENTRIKH_IDLE_SECONDS ?? 3);

let browser;
let work;

before(async () => {
    work = mkdtempSync(join(tmpdir(), 'kentrikh-app-'));
    browser = await chromium.launch({
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
});

after(async () => {
    await browser?.close();
    rmSync(work, {recursive: true, force: true});
});

// Every animation frame and timer the page asks for, counted from before its first script.
function countRequests() {
    window.requested = {frames: 0, timers: 0};
    for (const [name, kind] of [['requestAnimationFrame', 'frames'], ['setTimeout', 'timers'],
        ['setInterval', 'timers']]) {
        const original = window[name].bind(window);
        window[name] = (...args) => {
            ++window.requested[kind];
            return original(...args);
        };
    }
}

async function started(page) {
    await page.waitForFunction(() => window.kentrikh?.linkApplied);
}

// What the page asks for and how long its main thread works over seconds at rest, after a
// second for what was under way to end.
async function atRest(page, cdp, seconds) {
    await page.waitForTimeout(1000);
    const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics
        .find((metric) => metric.name === 'TaskDuration').value;
    const [before, tasksBefore] = [await page.evaluate(() => ({...window.requested})),
        await taskSeconds()];
    await page.waitForTimeout(seconds * 1000);
    const [now, tasksNow] = [await page.evaluate(() => ({...window.requested})),
        await taskSeconds()];
    return {frames: now.frames - before.frames, timers: now.timers - before.timers,
        taskMs: 1000 * (tasksNow - tasksBefore)};
}

test('at rest, before and after a run, the page asks for no frame and no timer', async () => {
    const context = await browser.newContext({viewport: {width: 1000, height: 622}});
    const page = await context.newPage();
    await page.addInitScript(countRequests);
    await page.goto(pathToFileURL(pageFile).href);
    await started(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const beforeRun = await atRest(page, cdp, IdleSeconds);

    await page.click('#Command1');
    await page.click('#message-ok');
    // Looked at every 100 ms: Playwright's own polling would ask for frames.
    await page.evaluate(() => new Promise((done) => {
        const check = () => (window.kentrikh.lastRunMs !== null ? done() : setTimeout(check, 100));
        check();
    }));
    const afterRun = await atRest(page, cdp, IdleSeconds);
    for (const [when, rest] of [['before', beforeRun], ['after', afterRun]]) {
        console.log(`# ${IdleSeconds} s at rest ${when} a run: ${rest.frames} frames and `
            + `${rest.timers} timers asked for, ${rest.taskMs.toFixed(0)} ms of tasks`);
    }
    assert.deepEqual([beforeRun.frames, beforeRun.timers], [0, 0], 'before a run');
    assert.deepEqual([afterRun.frames, afterRun.timers], [0, 0], 'after a run');
    await context.close();
});

test('inside a host page it takes neither the focus nor the scroll; a Tab gives it the focus',
    async () => {
    copyFileSync(pageFile, join(work, 'kentrikh.html'));
    writeFileSync(join(work, 'host.html'), `<!DOCTYPE html><html><body>
<input id="host-input" autofocus><div style="height: 1500px"></div>
<iframe src="kentrikh.html" width="1000" height="622"></iframe></body></html>`);
    const server = await serve(work);
    const context = await browser.newContext({viewport: {width: 1024, height: 768}});
    const page = await context.newPage();
    await page.goto(server.url + 'host.html');
    const frame = page.frames().find((f) => f !== page.mainFrame());
    await started(frame);
    await page.waitForTimeout(500);
    assert.deepEqual(await page.evaluate(() => [document.activeElement.id, window.scrollY]),
        ['host-input', 0]);
    assert.equal(await frame.evaluate(() => document.hasFocus()), false);
    await page.keyboard.press('Tab');
    assert.equal(await frame.evaluate(() => document.activeElement.id), 'MAGNHTIO');
    await context.close();
    await server.close();
});
