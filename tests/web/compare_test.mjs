// The page's integrator and kept runs against the desktop program: the graphs with an
// integrator beside the exact motion the same pixels as --save-graphs, and a run kept and
// cleared by the keyboard.
//
//   node --test tests/web/compare_test.mjs
// with KENTRIKH_WEB_PAGE, KENTRIKH_PROGRAM and CHROMIUM as for web_test.mjs.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {browserForTests, settle} from './browser.mjs';
import {decodePng} from './png.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pageFile = resolve(process.env.KENTRIKH_WEB_PAGE ?? join(root, 'build-web/web/kentrikh.html'));
const program = resolve(process.env.KENTRIKH_PROGRAM ?? join(root, 'build/src/app/kentrikh'));
const ScreenHeight = 600;
const CaptionHeight = 22;

const session = browserForTests('kentrikh-compare-');

async function graphsPixels(page) {
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(
        () => requestAnimationFrame(done))));
    const {width, height, data} = await page.evaluate(() => {
        const canvas = document.getElementById('graphs-picture');
        const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let binary = '';
        for (let i = 0; i < bytes.length; i += 0x8000)
            binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return {width: canvas.width, height: canvas.height, data: btoa(binary)};
    });
    return {width, height, rgba: Buffer.from(data, 'base64')};
}

test('Euler from the link, Boris from the select beside the exact motion, a run kept and cleared', async () => {
    const context = await session.browser.newContext(
        {viewport: {width: 1000, height: ScreenHeight + CaptionHeight}});
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`${pathToFileURL(pageFile).href}?field=10&graphs=energy,angular_momentum,error&integrator=euler&run`);
    await settle(page, true);
    assert.equal(await page.isDisabled('#clear-kept'), true);
    assert.equal(await page.inputValue('#integrator'), '1', 'the link\'s integrator chosen');

    await page.selectOption('#integrator', '3');
    await settle(page);
    const file = join(session.work, 'graphs.png');
    execFileSync(program, ['--headless', '--screen-height', String(ScreenHeight), '--set',
        'field=10', '--integrator', 'boris', '--graphs', 'energy,angular_momentum,error',
        '--press', 'start', '--run', '--save-graphs', file]);
    const expected = decodePng(readFileSync(file));
    const actual = await graphsPixels(page);
    assert.deepEqual([actual.width, actual.height], [expected.width, expected.height]);
    assert.ok(actual.rgba.equals(expected.rgba), 'the graphs as the desktop draws them');

    await page.focus('#keep-run');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.match(await page.textContent('#graphs-legend'), /K = -500, B = 10, VX0 = 0/);
    await page.focus('#clear-kept');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal(await page.isDisabled('#clear-kept'), true);
    assert.doesNotMatch(await page.textContent('#graphs-legend'), /VX0/);
    assert.deepEqual(errors, []);
    await context.close();
});
