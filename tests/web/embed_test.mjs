// The page laid out at the sizes between a phone and a wide screen, embedded in the example
// host page and driven by its messages, and printed.
//
//   node --test tests/web/embed_test.mjs
// KENTRIKH_WEB_PAGE (build-web/web/kentrikh.html) and CHROMIUM (/usr/bin/chromium) as for
// web_test.mjs.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {copyFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {browserForTests} from './browser.mjs';
import {serve} from './serve.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pageFile = resolve(process.env.KENTRIKH_WEB_PAGE ?? join(root, 'build-web/web/kentrikh.html'));
// A test that waits for what never comes fails, not hangs.
const Limit = {timeout: 120000};

const session = browserForTests('kentrikh-embed-');
let server;

before(async () => {
    copyFileSync(pageFile, join(session.work, 'kentrikh.html'));
    copyFileSync(join(root, 'docs/embed-example.html'), join(session.work, 'host.html'));
    server = await serve(session.work);
});

after(async () => {
    await server?.close();
});

async function started(page) {
    await page.waitForFunction(() => window.kentrikh?.linkApplied);
}

test('between a phone and a wide screen nothing is cut off and no bar covers another', Limit,
    async () => {
    for (const [width, height, below] of [[800, 600, true], [1024, 768, true],
        [1120, 720, false]]) {
        const page = await session.browser.newPage({viewport: {width, height}});
        await page.goto(pathToFileURL(pageFile).href);
        await started(page);
        const seen = await page.evaluate(() => {
            const box = (id) => document.getElementById(id).getBoundingClientRect();
            const rows = [...document.querySelectorAll('#client > input, #client > .label')]
                .map((element) => element.getBoundingClientRect());
            return {
                toolsRight: Math.max(...[...document.querySelectorAll('#tools *')]
                    .map((element) => element.getBoundingClientRect().right)),
                toolsBelow: box('tools').top >= box('window').bottom,
                covered: rows.filter((row, i) => rows.slice(i + 1).some((next) =>
                    next.top < row.bottom && row.top < next.bottom && next.left < row.right
                    && row.left < next.right)).length,
            };
        });
        const size = `${width} x ${height}`;
        assert.deepEqual([seen.toolsBelow, seen.covered], [below, 0], size);
        assert.ok(seen.toolsRight <= width, `${size}: ${seen.toolsRight}`);
        // Below the window, the wheel reaches them.
        await page.mouse.move(width / 2, height / 2);
        await page.mouse.wheel(0, 5000);
        await page.waitForTimeout(300);
        assert.equal(await page.evaluate(() => window.scrollY > 0), below, size);
        await page.close();
    }
});

test('the example host page drives the page and hears its events; bad messages are answered',
    Limit, async () => {
    const page = await session.browser.newPage({viewport: {width: 1024, height: 900}});
    const dialogs = [];
    page.on('dialog', (dialog) => {
        dialogs.push(dialog.message());
        dialog.dismiss();
    });
    // What the page sends to the host, as the host receives it.
    await page.addInitScript(() => {
        window.received = [];
        window.addEventListener('message', (event) => window.received.push(event.data));
    });
    await page.goto(server.url + 'host.html');
    const frame = page.frames().find((f) => f !== page.mainFrame());
    await started(frame);
    const next = async (type) => {
        const handle = await page.waitForFunction((wanted) => {
            const i = window.received.findIndex((message) => message.type === wanted);
            return i >= 0 && window.received.splice(i, 1)[0];
        }, type);
        return handle.jsonValue();
    };
    const press = (name) => page.getByRole('button', {name, exact: true}).click();
    const post = (message) => page.evaluate((m) =>
        document.getElementById('simulation').contentWindow.postMessage(m, '*'), message);

    // The host's first question, sent once the frame loaded, waited for the start-up.
    const first = await next('state');
    assert.deepEqual([first.bars.spring, first.bars.vx, first.running], [0, 200, false]);
    assert.equal(await frame.isVisible('#tools'), false);
    assert.equal(await frame.isVisible('#picture'), true);

    await press('Spring −20');
    assert.equal((await next('done')).request, 'set');
    assert.equal(await frame.textContent('#Label1'), 'σταθερή = -200');
    await press('Forces on or off');
    await next('done');
    assert.equal(await frame.isChecked('#MERIKESDYN'), true);
    await press('START');
    await frame.click('#message-ok');
    await next('run-started');
    assert.equal((await next('done')).request, 'press');
    await next('run-ended');
    await press('Sample 500');
    assert.deepEqual(await next('sample-shown'), {type: 'sample-shown', sample: 500});
    await next('done');
    await press('State');
    const state = await next('state');
    assert.deepEqual([state.bars.spring, state.boxes.forces, state.sample], [-20, true, 500]);
    assert.match(state.link, /spring=-20&.*forces.*&run&sample=500/);
    await press('Quantities');
    assert.ok((await next('quantities')).csv.split('\n').length > 1000);

    const elements = () => frame.evaluate(() => document.querySelectorAll('*').length);
    const plain = await elements();
    const hostile = '<img src=x onerror=alert(1)>';
    for (const [message, reason] of [['START', 'not-a-message'], [{type: 'fly'}, 'unknown-type'],
        [{type: 'set', name: 'spring', value: 101}, 'not-understood'],
        [{type: 'set', name: hostile, value: '<script>alert(2)</script>'}, 'not-understood'],
        [{type: 'set', name: 'spring', value: hostile}, 'not-understood'],
        [{type: 'toggle', name: 'spring'}, 'not-understood'],
        [{type: 'press', name: hostile, id: hostile}, 'not-understood'],
        [{type: 'set', name: 'x'.repeat(100000)}, 'not-understood']]) {
        await post(message);
        const error = await next('error');
        assert.equal(error.reason, reason, JSON.stringify(message).slice(0, 80));
    }
    assert.deepEqual(await page.evaluate(() => window.received), []);
    assert.equal(await elements(), plain);
    assert.equal(await frame.textContent('#Label1'), 'σταθερή = -200');

    // Only the window that embeds the page is answered: not the page itself.
    await frame.evaluate(() => window.postMessage({type: 'state'}, '*'));
    await press('State');
    await next('state');
    assert.deepEqual(await page.evaluate(() => window.received), []);
    assert.deepEqual(dialogs, []);
    await page.close();
});

test('printed: one page with the picture, the insight view, the graphs and the setting',
    Limit, async () => {
    const page = await session.browser.newPage({viewport: {width: 1000, height: 622}});
    await page.goto(pathToFileURL(pageFile).href + '?forces&graphs=r');
    await started(page);
    await page.click('#Command1');
    await page.click('#message-ok');
    await page.waitForFunction(() => window.kentrikh.lastRunMs !== null);
    // Printing fills the setting in, as Ctrl+P does.
    await page.emulateMedia({media: 'print'});
    const pdf = await page.pdf({format: 'A4'});
    const pages = pdf.toString('latin1').match(/\/Type\s*\/Page\b(?!s)/g).length;
    assert.equal(pages, 1);
    const shown = await page.evaluate(() => ['picture', 'insight', 'graphs', 'print-setting',
        'Command1', 'STAKENTR', 'save-picture'].map((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return box.width > 0 && box.height > 0;
    }));
    assert.deepEqual(shown, [true, true, true, true, false, false, false]);
    const setting = await page.textContent('#print-setting');
    assert.match(setting, /^The setting: σταθερή = -500; Μαγνητικό = 5\.00;.*; show forces\./);
    assert.match(setting, /Link: file:.*\?spring=-50&.*forces/);
    await page.close();
});
