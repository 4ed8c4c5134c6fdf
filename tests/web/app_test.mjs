// The page as an application: what it costs at rest, how it behaves inside another page.
//
//   node --test tests/web/app_test.mjs
// KENTRIKH_WEB_PAGE (build-web/web/kentrikh.html) and CHROMIUM (/usr/bin/chromium) as for
// web_test.mjs, the served site beside the page in site/; KENTRIKH_IDLE_SECONDS (3) how long
// the page is watched at rest.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {copyFileSync, cpSync, readFileSync, writeFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {browserForTests} from './browser.mjs';
import {serve} from './serve.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pageFile = resolve(process.env.KENTRIKH_WEB_PAGE ?? join(root, 'build-web/web/kentrikh.html'));
const siteFolder = join(pageFile, '../site');
const IdleSeconds = Number(process.env.KENTRIKH_IDLE_SECONDS ?? 3);
// A test that waits for what never comes fails, not hangs.
const Limit = {timeout: 120000};

const session = browserForTests('kentrikh-app-');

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

test('at rest, before and after a run, the page asks for no frame and no timer; '
    + 'during the run the readouts change four times a second at most', Limit,
    async () => {
    const context = await session.browser.newContext({viewport: {width: 1000, height: 622}});
    const page = await context.newPage();
    await page.addInitScript(countRequests);
    await page.goto(pathToFileURL(pageFile).href);
    await started(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const beforeRun = await atRest(page, cdp, IdleSeconds);

    await page.click('#Command1');
    // The insight view's readouts change at most four times a second while the run goes.
    await page.evaluate(() => {
        window.readoutTimes = [];
        new MutationObserver(() => window.readoutTimes.push(performance.now())).observe(
            document.getElementById('insight-readouts'), {subtree: true, characterData: true,
                childList: true});
    });
    await page.click('#message-ok');
    // Looked at every 100 ms: Playwright's own polling would ask for frames.
    await page.evaluate(() => new Promise((done) => {
        const check = () => (window.kentrikh.lastRunMs !== null ? done() : setTimeout(check, 100));
        check();
    }));
    const readoutTimes = await page.evaluate(() => window.readoutTimes);
    const gaps = readoutTimes.slice(1, -1).map((time, i) => time - readoutTimes[i]);
    assert.ok(gaps.length >= 2 && gaps.every((gap) => gap >= 249), gaps.join(', '));
    assert.match(await page.textContent('#insight-readouts'), /^sample 1000 /);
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
    Limit, async () => {
    copyFileSync(pageFile, join(session.work, 'kentrikh.html'));
    writeFileSync(join(session.work, 'host.html'), `<!DOCTYPE html><html><body>
<input id="host-input" autofocus><div style="height: 1500px"></div>
<iframe src="kentrikh.html" width="1000" height="622"></iframe></body></html>`);
    const server = await serve(session.work);
    const context = await session.browser.newContext({viewport: {width: 1024, height: 768}});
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

// The served site from a copy of its own, which a test may change, at a port that stays
// the same when it is served again.
async function serveSite(name) {
    const folder = join(session.work, name);
    cpSync(siteFolder, folder, {recursive: true});
    const server = await serve(folder);
    return {folder, server, port: Number(new URL(server.url).port)};
}

// The page's refusals of what its policy forbids, and its errors, from before its scripts.
function watchRefusals() {
    window.refusals = [];
    document.addEventListener('securitypolicyviolation',
        (event) => window.refusals.push(`${event.violatedDirective} ${event.blockedURI}`));
}

test('served, it runs under its policy, then opens offline and takes a new version', Limit,
    async () => {
    const site = await serveSite('offline');
    const context = await session.browser.newContext({viewport: {width: 1000, height: 622}});
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.addInitScript(watchRefusals);
    await page.goto(site.server.url + '?spring=-20');
    await started(page);
    await page.click('#Command1');
    await page.click('#message-ok');
    await page.waitForFunction(() => window.kentrikh.lastRunMs !== null);
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepEqual(await page.evaluate(() => window.refusals), []);
    // Installed from this link, the page opens with its setting.
    const manifest = await page.evaluate(async () =>
        (await fetch(document.querySelector('link[rel="manifest"]').href)).json());
    assert.equal(manifest.start_url, './?spring=-20');
    const cdp = await context.newCDPSession(page);
    // Playwright's contexts are private windows, where nothing installs.
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);

    const cacheNames = () => page.evaluate(() => caches.keys());
    const [first] = await cacheNames();
    await site.server.close();
    await page.reload();
    await started(page);
    assert.equal(await page.textContent('#Label1'), 'σταθερή = -200', 'offline');

    const worker = join(site.folder, 'service-worker.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const Version = '\w+'/,
        'const Version = \'second\''));
    const index = join(site.folder, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<head>',
        '<head><meta name="version" content="2">'));
    const again = await serve(site.folder, site.port);
    await page.reload();
    await started(page);
    assert.equal(await page.getAttribute('meta[name="version"]', 'content'), '2');
    await page.waitForFunction(async () => (await caches.keys()).join() === 'kentrikh-second');
    assert.notEqual(first, 'kentrikh-second');
    assert.deepEqual(errors, []);
    await context.close();
    await again.close();
});

test('markup and script in a link show as text and run nothing, from disk and served', Limit,
    async () => {
    const site = await serveSite('hostile');
    const hostile = '?' + new URLSearchParams([['<img src=x onerror=alert(1)>', '1'],
        ['spring', '<script>alert(2)</script>'], ['lang', '<svg onload=alert(3)>'],
        ['graphs', '"><img src=x onerror=alert(4)>'], ['sample', '<b>5</b>']]);
    for (const address of [pathToFileURL(pageFile).href, site.server.url]) {
        const context = await session.browser.newContext({viewport: {width: 1000, height: 622}});
        const page = await context.newPage();
        const dialogs = [];
        page.on('dialog', (dialog) => {
            dialogs.push(dialog.message());
            dialog.dismiss();
        });
        await page.addInitScript(watchRefusals);
        const elements = () => page.evaluate(() => document.querySelectorAll('*').length);
        await page.goto(address);
        await started(page);
        const plain = await elements();
        await page.goto(address + hostile);
        await started(page);
        await page.waitForTimeout(300);
        assert.deepEqual(dialogs, [], address);
        assert.equal(await elements(), plain, address);
        assert.deepEqual(await page.evaluate(() => window.refusals), [], address);
        const notice = await page.textContent('#notice');
        for (const text of ['<img src=x onerror=alert(1)>=1', 'spring=<script>alert(2)</script>',
            '"><img src=x onerror=alert(4)>'])
            assert.ok(notice.includes(text), `${address}: ${notice}`);
        await context.close();
    }
    await site.server.close();
});

// The QR code as a phone reads it: Debian's zbarimg decodes a screenshot of it.
async function scanned(tab) {
    const file = join(session.work, 'qr.png');
    await tab.locator('#qr-picture').screenshot({path: file});
    return execFileSync('zbarimg', ['--quiet', '--raw', file],
        {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}).trim();
}

test('a link copied or shown as a QR code from disk says it works only here, or is at the '
    + 'address built in', Limit,
    async () => {
    // The page as built without a public address and with one, whichever it was built with.
    const page = readFileSync(pageFile, 'utf8')
        .replace(/<meta name="kentrikh-public-url"[^>]*>\n/, '');
    const [plain, published] = ['plain.html', 'published.html'].map(
        (name) => join(session.work, name));
    writeFileSync(plain, page);
    writeFileSync(published, page.replace('<meta charset="utf-8">',
        '<meta charset="utf-8"><meta name="kentrikh-public-url" '
        + 'content="https://school.example/kentrikh/">'));
    for (const [file, address, onlyHere] of [[plain, pathToFileURL(plain).href, true],
        [published, 'https://school.example/kentrikh/', false]]) {
        const context = await session.browser.newContext({viewport: {width: 1000, height: 622}});
        const tab = await context.newPage();
        await tab.goto(pathToFileURL(file).href + '?spring=-7');
        await started(tab);
        await tab.click('#copy-link');
        // The notice comes once the clipboard has answered.
        await tab.waitForFunction(() => document.getElementById('notice').textContent !== '');
        const notice = await tab.textContent('#notice');
        assert.ok(notice.includes(`${address}?spring=-7&`), notice);
        assert.equal(notice.includes('only on this computer'), onlyHere, notice);

        await tab.focus('#qr-button');
        await tab.keyboard.press('Enter');
        const link = notice.match(/(https?|file):\S+/)[0];
        assert.equal(await scanned(tab), link);
        assert.match(await tab.textContent('#qr-setting'), /-7/);
        await tab.keyboard.press('Escape');
        await tab.waitForFunction(() => !document.getElementById('qr').open);
        assert.equal(await tab.evaluate(() => document.activeElement.id), 'qr-button');
        await context.close();
    }
});
