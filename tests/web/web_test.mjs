// The web page in headless Chromium, opened from disk as one file, driven by clicks and keys,
// against the desktop program run headless with the same actions at the same screen height:
// the same pictures pixel for pixel, the same message texts, the same run as CSV.
//
//   node --test tests/web/web_test.mjs
// KENTRIKH_WEB_PAGE (build-web/web/kentrikh.html) and KENTRIKH_PROGRAM
// (build/src/app/kentrikh) say what to compare; CHROMIUM the browser (/usr/bin/chromium).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {AxeBuilder} from '@axe-core/playwright';
import {browserForTests, settle} from './browser.mjs';
import {decodePng} from './png.mjs';
import {serve} from './serve.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const pageFile = resolve(process.env.KENTRIKH_WEB_PAGE ?? join(root, 'build-web/web/kentrikh.html'));
const program = resolve(process.env.KENTRIKH_PROGRAM ?? join(root, 'build/src/app/kentrikh'));

// The screen the window is laid out for; the page takes the viewport less its caption bar.
const ScreenHeight = 600;
const CaptionHeight = 22;
// The browser's sin, cos, exp and hypot may differ from the C library's in the last bit; the
// radius and centre of curvature go through more of them than the position does. Each such
// column with the column whose magnitude its error scales with.
const CurvatureColumns = new Map([['rho', 'rho'], ['centre_x', 'rho'], ['centre_y', 'rho']]);
const QuantityColumns = new Map([['r', 'r'], ['speed', 'speed'], ['x_larmor', 'r'],
    ['y_larmor', 'r']]);
const CurvatureUlpTolerance = 16;

const session = browserForTests('kentrikh-web-');

// The desktop program after the actions: its pictures, its messages and its CSV.
function desktop(name, actions, {graph = false, quantities = false, screen = ScreenHeight} = {}) {
    const file = (suffix) => join(session.work, `${name}-${suffix}`);
    const exports = ['--save-png', file('main.png'), '--save-csv', file('run.csv')];
    if (graph)
        exports.push('--save-graph', file('graph.png'));
    if (quantities)
        exports.push('--save-quantities', file('quantities.csv'));
    const output = execFileSync(program, ['--headless', '--screen-height', String(screen),
        ...actions, ...exports], {encoding: 'utf8'});
    return {
        main: decodePng(readFileSync(file('main.png'))),
        graph: graph ? decodePng(readFileSync(file('graph.png'))) : null,
        csv: readFileSync(file('run.csv'), 'utf8'),
        quantities: quantities ? readFileSync(file('quantities.csv'), 'utf8') : null,
        messages: output.split('\n').filter((l) => l.startsWith('message: '))
            .map((l) => l.slice('message: '.length)),
    };
}

// The page from disk, or at an address; it must start without moving what it has shown.
async function openPage({manualTicks = true, query = '', phone = null, address = null} = {}) {
    // A context of its own, as axe-core wants.
    const context = await session.browser.newContext(phone
        ? {viewport: phone, isMobile: true, hasTouch: true}
        : {viewport: {width: 1000, height: ScreenHeight + CaptionHeight}, acceptDownloads: true});
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const warnings = [];
    page.on('console', (message) => {
        if (['warning', 'error'].includes(message.type()))
            warnings.push(message.text());
    });
    await page.addInitScript(() => {
        window.layoutShifts = [];
        new PerformanceObserver((list) => window.layoutShifts.push(...list.getEntries().map(
            (e) => `${e.value} (${e.sources.map((s) => s.node?.id || s.node?.nodeName)})`)))
            .observe({type: 'layout-shift', buffered: true});
    });
    const started = performance.now();
    await page.goto((address ?? pathToFileURL(pageFile).href) + query);
    await settle(page, true);
    await page.evaluate(() => window.kentrikh.ready);
    page.loadMs = performance.now() - started;
    page.errors = errors;
    page.warnings = warnings;
    assert.deepEqual(await page.evaluate(() => new Promise((done) => requestAnimationFrame(
        () => setTimeout(() => done(window.layoutShifts))))), [], 'layout shifts while starting');
    await page.evaluate((manual) => { window.kentrikh.manualTicks = manual; }, manualTicks);
    if (!phone)
        assert.equal(await page.evaluate(() => window.kentrikh.screenHeight), ScreenHeight);
    return page;
}

async function click(page, selector) {
    await page.click(selector);
    await settle(page);
}

async function keys(page, selector, key, times = 1) {
    await page.focus(selector);
    for (let i = 0; i < times; ++i)
        await page.keyboard.press(key);
    await settle(page);
}

async function run(page) {
    await page.evaluate(() => window.kentrikh.run());
}

async function canvasPixels(page, id) {
    const {width, height, data} = await page.evaluate((canvasId) => {
        const canvas = document.getElementById(canvasId);
        const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let binary = '';
        for (let i = 0; i < bytes.length; i += 0x8000)
            binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return {width: canvas.width, height: canvas.height, data: btoa(binary)};
    }, id);
    return {width, height, rgba: Buffer.from(data, 'base64')};
}

function assertSamePicture(actual, expected, what) {
    assert.deepEqual([actual.width, actual.height], [expected.width, expected.height],
        `${what}: size`);
    const differing = [];
    for (let p = 0; p < actual.width * actual.height; ++p) {
        if (actual.rgba.readUInt32BE(p * 4) !== expected.rgba.readUInt32BE(p * 4))
            differing.push(p);
    }
    const where = differing.slice(0, 5).map((p) => `(${p % actual.width}, ${
        Math.floor(p / actual.width)}) ${actual.rgba.readUInt32BE(p * 4).toString(16)} instead of ${
        expected.rgba.readUInt32BE(p * 4).toString(16)}`);
    assert.equal(differing.length, 0, `${what}: ${differing.length} pixels differ: ${where}`);
}

// How far apart two values are in units in the last place of a scale: the centre of
// curvature is the position plus the radius along the normal, so near zero it is as exact
// as the radius, not as its own magnitude would make it.
function ulpsAt(a, b, scale) {
    const magnitude = Math.max(Math.abs(a), Math.abs(b), Math.abs(scale));
    const exponent = magnitude === 0 ? -1074 : Math.max(Math.floor(Math.log2(magnitude)) - 52, -1074);
    return Math.abs(a - b) / 2 ** exponent;
}

// The page's CSV against the desktop's: the position, velocity and force columns exactly,
// the curvature columns (or the given ones) within a few units in the last place of the
// magnitude their error scales with. Every difference is reported.
function compareCsv(actual, expected, what, tolerant = CurvatureColumns) {
    const actualLines = actual.trimEnd().split('\n');
    const expectedLines = expected.trimEnd().split('\n');
    assert.equal(actualLines[0], expectedLines[0], `${what}: header`);
    assert.equal(actualLines.length, expectedLines.length, `${what}: lines`);
    const columns = expectedLines[0].split(',');
    const faults = [];
    let differing = 0;
    const byColumn = {};
    let worst = 0;
    for (let line = 1; line < expectedLines.length; ++line) {
        const a = actualLines[line].split(',');
        const e = expectedLines[line].split(',');
        for (let c = 0; c < columns.length; ++c) {
            if (a[c] === e[c])
                continue;
            ++differing;
            byColumn[columns[c]] = (byColumn[columns[c]] ?? 0) + 1;
            const scale = tolerant.has(columns[c])
                ? Number(e[columns.indexOf(tolerant.get(columns[c]))]) : 0;
            const distance = a[c] === '' || e[c] === '' ? Infinity
                : ulpsAt(Number(a[c]), Number(e[c]), scale);
            worst = Math.max(worst, distance);
            const note = `sample ${e[0]} ${columns[c]}: ${a[c]} instead of ${e[c]} (${distance} ulp)`;
            if (!tolerant.has(columns[c]) || distance > CurvatureUlpTolerance)
                faults.push(note);
            else
                console.log(`# ${what}: ${note}`);
        }
    }
    console.log(`# ${what}: ${differing} CSV values differ ${JSON.stringify(byColumn)}, at most ${
        worst} units in the last place`);
    assert.deepEqual(faults, [], `${what}: CSV values differ`);
}

async function savedCsv(page) {
    const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.keyboard.press('Control+Shift+S'),
    ]);
    return readFileSync(await download.path(), 'utf8');
}

async function compareWithDesktop(page, name, actions, {graph = false} = {}) {
    const expected = desktop(name, actions, {graph});
    assertSamePicture(await canvasPixels(page, 'picture'), expected.main, `${name}: picture`);
    if (graph) {
        assertSamePicture(await canvasPixels(page, 'graph-picture'), expected.graph,
            `${name}: curvature graph`);
    }
    assert.deepEqual(await page.evaluate(() => window.kentrikh.messages), expected.messages,
        `${name}: messages`);
    compareCsv(await savedCsv(page), expected.csv, name);
    assert.deepEqual(page.errors, [], `${name}: errors on the page`);
}

test('the default run', async () => {
    const page = await openPage();
    console.log(`# page loaded from disk and started in ${page.loadMs.toFixed(0)} ms`);
    // The run that follows the warm-up's, which leaves no trace.
    await page.waitForFunction(() => window.kentrikh.warmedUp);
    await click(page, '#Command1');
    await run(page);
    await compareWithDesktop(page, 'default', ['--press', 'start', '--run']);
    await page.close();
});

test('Foucault with forces and the circle of curvature, then the graph; saved as files',
    async () => {
        const page = await openPage();
        for (const box of ['#eidiki', '#MERIKESDYN', '#KAMPYLOTHTA'])
            await click(page, box);
        await click(page, '#Command1');
        await run(page);
        await click(page, '#Command5');
        assert.equal(await page.isVisible('#graph'), true);
        const actions = ['--toggle', 'foucault', '--toggle', 'forces', '--toggle', 'curvature',
            '--press', 'start', '--run', '--press', 'graph'];
        await compareWithDesktop(page, 'foucault', actions, {graph: true});

        // The saved PNG files are the pictures.
        const expected = desktop('foucault-again', actions, {graph: true});
        const saved = async (trigger) => {
            const [download] = await Promise.all([page.waitForEvent('download'), trigger()]);
            return decodePng(readFileSync(await download.path()));
        };
        assertSamePicture(await saved(() => page.keyboard.press('Control+S')), expected.main,
            'saved picture');
        assertSamePicture(await saved(() => page.click('#save-graph')), expected.graph,
            'saved graph');
        await page.close();
    });

test('a probe after a run', async () => {
    const page = await openPage();
    await click(page, '#MERIKESDYN');
    await click(page, '#Command1');
    await run(page);
    const box = await page.locator('#picture').boundingBox();
    const [px, py] = [380, 170];
    await page.mouse.click(box.x + px, box.y + py);
    await settle(page);
    const [x, y] = await page.evaluate(([a, b]) => window.kentrikh.userOf(a, b), [px, py]);
    await compareWithDesktop(page, 'probe',
        ['--toggle', 'forces', '--press', 'start', '--run', '--probe', `${x},${y}`]);
    await page.close();
});

test('the time step changed by keys in the middle of a run', async () => {
    const page = await openPage();
    await click(page, '#Command1');
    await page.evaluate(() => window.kentrikh.tick(300));
    // Seven pages of 100 from 500.
    await keys(page, '#VIMAXRO', 'PageDown', 7);
    assert.match(await page.textContent('#Label4'), /12[.,]00$/);
    await run(page);
    await compareWithDesktop(page, 'mid-run',
        ['--press', 'start', '--tick', '300', '--set', 'timestep=1200', '--run']);
    await page.close();
});

test('a strongly repelling spring escaping at the largest time step', async () => {
    const page = await openPage();
    await keys(page, '#STAKENTR', 'End');
    await keys(page, '#VIMAXRO', 'End');
    for (const box of ['#MERIKESDYN', '#KAMPYLOTHTA'])
        await click(page, box);
    await click(page, '#Command1');
    await run(page);
    await click(page, '#Command5');
    await compareWithDesktop(page, 'escape',
        ['--set', 'spring=100', '--set', 'timestep=2000', '--toggle', 'forces', '--toggle',
            'curvature', '--press', 'start', '--run', '--press', 'graph'], {graph: true});
    await page.close();
});

test('the critical setting: equal roots', async () => {
    const page = await openPage();
    await keys(page, '#STAKENTR', 'PageDown', 6);
    await keys(page, '#MAGNHTIO', 'ArrowRight', 15);
    for (const box of ['#eidiki', '#MERIKESDYN', '#KAMPYLOTHTA'])
        await click(page, box);
    await click(page, '#Command1');
    await run(page);
    await click(page, '#Command5');
    await compareWithDesktop(page, 'critical',
        ['--set', 'spring=10', '--set', 'field=20', '--toggle', 'foucault', '--toggle', 'forces',
            '--toggle', 'curvature', '--press', 'start', '--run', '--press', 'graph'],
        {graph: true});
    await page.close();
});

test('the focus order of the controls, then the picture; a bar dragged changes only when released',
    async () => {
    const page = await openPage();
    // Nothing has the focus at start: the first Tab gives it to the first control.
    const order = [];
    for (let i = 0; i < 14; ++i) {
        await page.keyboard.press('Tab');
        order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ['MAGNHTIO', 'STAKENTR', 'Command1', 'Command2', 'ARXIVX', 'Command3',
        'Command4', 'VIMAXRO', 'klimaka', 'KAMPYLOTHTA', 'eidiki', 'MERIKESDYN', 'Command5',
        'picture']);

    const label = () => page.textContent('#Label1');
    const before = await label();
    const box = await page.locator('#STAKENTR').boundingBox();
    await page.mouse.move(box.x + box.width / 4, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width * 0.9, box.y + box.height / 2, {steps: 5});
    assert.equal(await label(), before);
    await page.mouse.up();
    await settle(page);
    assert.notEqual(await label(), before);
    await page.close();
});

test('a run at a quarter of the speed lasts 1000 intervals of 4 ms', async () => {
    const page = await openPage({manualTicks: false, query: '?speed=1/4'});
    await click(page, '#Command1');
    await page.waitForFunction(() => window.kentrikh.lastRunMs !== null, null, {timeout: 30000});
    const ms = await page.evaluate(() => window.kentrikh.lastRunMs);
    console.log(`# a whole run at ×¼ took ${ms.toFixed(0)} ms (1000 ticks of 4 ms)`);
    // Never ahead of time; a loaded machine may make it late.
    assert.ok(ms >= 0.95 * 4000, `${ms} ms`);
    await page.close();
});

test('a run in real time lasts 1000 intervals and ends as the stepped one', async () => {
    const page = await openPage({manualTicks: false});
    await click(page, '#Command1');
    await page.waitForFunction(() => window.kentrikh.lastRunMs !== null, null, {timeout: 20000});
    const ms = await page.evaluate(() => window.kentrikh.lastRunMs);
    console.log(`# a whole run in real time took ${ms.toFixed(0)} ms (1000 ticks of 1 ms)`);
    assertSamePicture(await canvasPixels(page, 'picture'),
        desktop('real-time', ['--press', 'start', '--run']).main, 'picture after a real run');
    await page.close();
});

test('the Sound box: off; the key that turns it on starts the audio; a run is heard; the link '
    + 'carries it', async () => {
    const page = await openPage({manualTicks: false});
    const audio = () => page.evaluate(() => [window.kentrikh.audioStarted(),
        window.kentrikh.soundQueuedSeconds()]);
    assert.equal(await page.isChecked('#sound'), false);
    await click(page, '#Command1');
    await page.waitForFunction(() => window.kentrikh.lastRunMs !== null, null, {timeout: 20000});
    assert.deepEqual(await audio(), [false, 0], 'off, nothing heard');

    await keys(page, '#sound', 'Space');
    assert.equal(await page.isChecked('#sound'), true);
    await click(page, '#Command1');
    await page.waitForFunction(() => window.kentrikh.soundQueuedSeconds() > 0.5, null,
        {timeout: 20000});
    const [started, seconds] = await audio();
    assert.ok(started);
    console.log(`# sound queued during a real run: ${seconds.toFixed(3)} s`);
    const link = await page.evaluate(() => window.kentrikh.settingLink());
    assert.match(link, /[?&]sound(&|$)/);
    assert.deepEqual(page.errors, []);
    await page.close();

    const linked = await openPage({query: '?sound'});
    assert.equal(await linked.isChecked('#sound'), true);
    assert.deepEqual(await linked.evaluate(() => window.kentrikh.audioStarted()), false,
        'no audio before a gesture');
    await keys(linked, '#Command1', 'Tab');
    assert.equal(await linked.evaluate(() => window.kentrikh.audioStarted()), true);
    assert.deepEqual(linked.errors, []);
    await linked.close();
});

test('the insight view: its quantities as the desktop\'s, its map moving the two bars', async () => {
    const page = await openPage();
    assert.equal(await page.isVisible('#insight'), true);
    await click(page, '#Command1');
    await run(page);
    assert.match(await page.textContent('#insight-readouts'), /^sample 1000 /);
    const [download] = await Promise.all([page.waitForEvent('download'),
        page.click('#save-quantities')]);
    const expected = desktop('insight', ['--press', 'start', '--run'], {quantities: true});
    compareCsv(readFileSync(await download.path(), 'utf8'), expected.quantities, 'quantities',
        QuantityColumns);

    // The cell of STAKENTR 12, MAGNHTIO 40: two cells of two pixels a setting.
    await page.locator('#insight-map').scrollIntoViewIfNeeded();
    const map = await page.locator('#insight-map').boundingBox();
    await page.mouse.click(map.x + (12 + 100) * 2 + 1, map.y + (100 - 40) * 2 + 1);
    await settle(page);
    assert.deepEqual([await page.inputValue('#STAKENTR'), await page.inputValue('#MAGNHTIO')],
        ['12', '40']);
    assertSamePicture(await canvasPixels(page, 'picture'),
        desktop('insight-map', ['--press', 'start', '--run', '--set', 'spring=12', '--set',
            'field=40']).main, 'picture after the map press');
    assert.deepEqual(page.errors, []);
    await page.close();
});

// Waits for the display frames that paint what the calls left.
async function painted(page) {
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(
        () => requestAnimationFrame(done))));
}

test('the timeline: keys on the picture give the desktop\'s --sample pictures, the graphs\' '
    + 'cursor follows, the last move is said', async () => {
    const page = await openPage();
    for (const box of ['#MERIKESDYN', '#KAMPYLOTHTA'])
        await click(page, box);
    await page.keyboard.press('Control+G');
    assert.equal(await page.isDisabled('#timeline'), true);
    await click(page, '#Command1');
    await run(page);
    await painted(page);
    const pictures = [await canvasPixels(page, 'graphs-picture')];
    assert.deepEqual([pictures[0].width, pictures[0].height], [402, 560]);
    const actions = ['--toggle', 'forces', '--toggle', 'curvature', '--press', 'start', '--run'];
    // Page Down goes forwards.
    for (const [moves, sample] of [[['End', 'PageUp', 'PageUp', 'PageUp', 'ArrowLeft'], 969],
        [['Home', 'ArrowRight', 'ArrowRight', 'PageDown'], 13]]) {
        await page.focus('#picture');
        for (const key of moves)
            await page.keyboard.press(key);
        await settle(page);
        await painted(page);
        assertSamePicture(await canvasPixels(page, 'picture'),
            desktop(`sample-${sample}`, [...actions, '--sample', String(sample)]).main,
            `the picture at sample ${sample}`);
        assert.match(await page.textContent('#timeline-caption'),
            new RegExp(`^sample ${sample} of 1000, t = 0[.]\\d{3}$`));
        assert.equal(await page.inputValue('#timeline'), String(sample));
        pictures.push(await canvasPixels(page, 'graphs-picture'));
    }
    assert.ok(!pictures[0].rgba.equals(pictures[1].rgba) && !pictures[1].rgba.equals(pictures[2].rgba),
        'the graphs\' cursor moves');
    await page.waitForFunction(() => document.getElementById('announcer').textContent
        .startsWith('Sample 13 at '));

    // The slider shows the sample dragged to; START leaves the timeline.
    await page.locator('#timeline').fill('500');
    await settle(page);
    assert.match(await page.textContent('#timeline-caption'), /^sample 500 of 1000/);
    await click(page, '#Command1');
    assert.equal(await page.isDisabled('#timeline'), true);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('a link to a sample with the graphs shown: the desktop\'s picture, the graphs saved, the '
    + 'link copied back', async () => {
    const bench = 'speed=1/4&graphs=energy,angular_momentum,r&phase=x,y&run&sample=350';
    const page = await openPage({query: '?spring=-20&foucault&' + bench});
    assert.equal(await page.isVisible('#graphs'), true);
    assert.equal(await page.isVisible('#notice'), false);
    assert.deepEqual(await Promise.all(['#strip-0', '#strip-1', '#strip-2', '#phase-across',
        '#phase-up', '#speed'].map((id) => page.inputValue(id))), ['6', '7', '4', '0', '1', '1']);
    await painted(page);
    assertSamePicture(await canvasPixels(page, 'picture'),
        desktop('linked-sample', ['--set', 'spring=-20', '--toggle', 'foucault', '--press', 'start',
            '--run', '--sample', '350']).main, 'the picture at sample 350');
    const [download] = await Promise.all([page.waitForEvent('download'),
        page.click('#save-graphs')]);
    assert.equal(download.suggestedFilename(), 'kentrikh-K-200-B5-vx0-graphs.png');
    assertSamePicture(decodePng(readFileSync(await download.path())),
        await canvasPixels(page, 'graphs-picture'), 'the saved graphs');
    // Ctrl+S saves the graphs while their panel has the focus.
    await page.focus('#strip-0');
    const [saved] = await Promise.all([page.waitForEvent('download'),
        page.keyboard.press('Control+s')]);
    assert.equal(saved.suggestedFilename(), 'kentrikh-K-200-B5-vx0-graphs.png');
    assert.equal(await page.evaluate(() => window.kentrikh.settingLink().split('?')[1]),
        'spring=-20&field=5&vx=0&timestep=500&scale=1&foucault&' + bench);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('the page\'s graphs equal the desktop\'s --save-graphs', async () => {
        const bench = ['--graphs', 'energy,angular_momentum,r', '--phase', 'x,vx'];
        const page = await openPage({query: `?foucault&${bench[0].slice(2)}=${bench[1]}&${
            bench[2].slice(2)}=${bench[3]}&run&sample=350`});
        await painted(page);
        const file = join(session.work, 'graphs.png');
        execFileSync(program, ['--headless', '--screen-height', String(ScreenHeight), '--toggle',
            'foucault', ...bench, '--press', 'start', '--run', '--sample', '350', '--save-graphs',
            file]);
        assertSamePicture(await canvasPixels(page, 'graphs-picture'),
            decodePng(readFileSync(file)), 'the graphs at sample 350');
        await page.close();
    });

test('a link with bad lab bench words names each and still starts', async () => {
    const bad = 'speed=3&graphs=nosuch&graphs=energy,r,x,y&phase=x&sample=0&sample=5&run=1';
    const page = await openPage({query: `?${bad}&speed=1/16`});
    assert.equal(await page.textContent('#notice'),
        `Left out of the link, not understood: ${bad.replaceAll('&', ', ')}`);
    assert.equal(await page.isVisible('#graphs'), false);
    assert.equal(await page.inputValue('#speed'), '2');
    await click(page, '#Command1');
    await run(page);
    assert.equal(await page.evaluate(() => window.kentrikh.timerRunning()), false);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('a link that carries a setting; files named from it', async () => {
    const page = await openPage({query: '?spring=-20&field=8&MAGNHTIO=9&vx=60&foucault&colour=red&scale=99'});
    assert.match(await page.textContent('#notice'), /colour=red, scale=99$/);
    await click(page, '#Command1');
    await run(page);
    assertSamePicture(await canvasPixels(page, 'picture'),
        desktop('link', ['--set', 'spring=-20', '--set', 'field=8', '--set', 'field=9',
            '--set', 'vx=60', '--toggle', 'foucault', '--press', 'start', '--run']).main,
        'picture of the linked setting');
    const [download] = await Promise.all([page.waitForEvent('download'),
        page.click('#save-picture')]);
    assert.equal(download.suggestedFilename(), 'kentrikh-K-200-B9-vx60.png');
    assert.equal(await page.evaluate(() => window.kentrikh.settingLink().split('?')[1]),
        'spring=-20&field=9&vx=60&timestep=500&scale=1&foucault');
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('a link in Greek: captions, messages and pictures as the desktop\'s; English chosen in place',
    async () => {
        const page = await openPage({query: '?lang=xx&lang=el&spring=-20'});
        assert.match(await page.textContent('#notice'), /: lang=xx$/);
        const captions = () => page.evaluate(() => [document.documentElement.lang,
            ...['Command1', 'Label1', 'graph-caption', 'copy-link'].map(
                (id) => document.getElementById(id).textContent),
            document.getElementById('STAKENTR').ariaLabel,
            document.getElementById('VIMAXRO').ariaValueText]);
        assert.deepEqual(await captions(), ['el', 'ΕΝΑΡΞΗ', 'σταθερά K = -200',
            'ΚΑΜΠΥΛΟΤΗΤΑ ΩΣ ΠΡΟΣ ΤΟΝ ΧΡΟΝΟ', 'Αντιγραφή συνδέσμου',
            'σταθερά ελατηρίου K', '5.00']);
        await click(page, '#Command1');
        await run(page);
        await click(page, '#Command5');
        const expected = desktop('greek', ['--language', 'el', '--set', 'spring=-20', '--press',
            'start', '--run', '--press', 'graph'], {graph: true});
        assert.deepEqual(await page.evaluate(() => window.kentrikh.messages), expected.messages);
        assert.equal((await new AxeBuilder({page}).analyze()).violations.length, 0);

        await page.selectOption('#language', 'en');
        assert.deepEqual(await captions(), ['en', 'START', 'spring K = -200',
            'RADIUS OF CURVATURE AGAINST TIME', 'Copy link', 'spring constant K', '5.00']);
        assertSamePicture(await canvasPixels(page, 'picture'), expected.main, 'picture in English');
        assertSamePicture(await canvasPixels(page, 'graph-picture'), expected.graph,
            'graph in English');
        assert.match(await page.evaluate(() => window.kentrikh.settingLink()), /&lang=en$/);
        assert.deepEqual(page.errors, []);
        await page.close();
    });

test('a link in the safe colours: the desktop\'s picture, the choice shown and carried back; the '
    + 'designed colours chosen in place', async () => {
    const page = await openPage({query: '?colours=safe&forces&curvature&run&sample=350'});
    assert.equal(await page.isVisible('#notice'), false);
    assert.equal(await page.inputValue('#colours'), 'safe');
    await painted(page);
    const actions = ['--toggle', 'forces', '--toggle', 'curvature', '--press', 'start', '--run',
        '--sample', '350'];
    const safe = await canvasPixels(page, 'picture');
    assertSamePicture(safe, desktop('safe', ['--colours', 'safe', ...actions]).main,
        'the safe picture at sample 350');
    const has = ({rgba}, colour) => {
        for (let p = 0; p < rgba.length; p += 4) {
            if ((rgba.readUInt32BE(p) >>> 8) === colour)
                return true;
        }
        return false;
    };
    assert.equal(has(safe, 0xdc8200), true, 'the safe path');
    assert.equal(has(safe, 0xff0000), false, 'no designed red');
    assert.match(await page.evaluate(() => window.kentrikh.settingLink()), /&colours=safe$/);

    await page.selectOption('#colours', 'default');
    await painted(page);
    assertSamePicture(await canvasPixels(page, 'picture'), desktop('designed', actions).main,
        'the designed picture at sample 350');
    assert.doesNotMatch(await page.evaluate(() => window.kentrikh.settingLink()), /colours=/);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('axe-core finds nothing to fix: at start, over a message box, with the curvature panel',
    async () => {
        const page = await openPage();
        const violations = async (state) => {
            const found = (await new AxeBuilder({page}).analyze()).violations;
            return found.map((v) => `${state}: ${v.id} (${v.nodes.map((n) => n.target).join(', ')})`);
        };
        const all = await violations('at start');
        await page.click('#Command1');
        await page.waitForSelector('dialog[open]');
        all.push(...await violations('a message box open'));
        await settle(page);
        await run(page);
        await page.click('#Command5');
        await settle(page);
        all.push(...await violations('the curvature panel open'));
        await page.keyboard.press('Control+G');
        all.push(...await violations('the graphs open'));
        assert.deepEqual(all, []);
        // A scroll bar is named for what it sets and speaks its label's number.
        assert.deepEqual(await page.evaluate(() => [document.getElementById('STAKENTR').ariaLabel,
            document.getElementById('STAKENTR').ariaValueText]), ['spring constant K', '-500']);
        await page.close();
    });

// The page as a site serves it, the WebAssembly a file of its own that the browser compiles
// as it downloads: it runs as the one file does, and nothing falls back to another way.
test('the served page', async () => {
    const server = await serve(join(dirname(pageFile), 'site'));
    try {
        const page = await openPage({address: server.url});
        await click(page, '#Command1');
        await run(page);
        assertSamePicture(await canvasPixels(page, 'picture'),
            desktop('served', ['--press', 'start', '--run']).main, 'the served page\'s picture');
        assert.deepEqual([...page.warnings, ...page.errors], []);
        await page.context().close();
    } finally {
        await server.close();
    }
});

// Links as they may arrive: random names, values, lengths and encodings. The page starts,
// names what it left out, and a START still runs a whole run.
test('random query strings', async () => {
    let seed = 7;
    const random = (n) => {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        return seed % n;
    };
    const names = ['spring', 'STAKENTR', 'field', 'vx', 'timestep', 'scale', 'klimaka', 'forces',
        'foucault', 'curvature', 'lang', '', '%00', '%E2%88%9E', 'x'.repeat(300), 'run', 'sample',
        'speed', 'graphs', 'phase'];
    const values = ['', '1', '0', '-100', '100', '2001', '-0', '+5', '1e3', 'NaN', '%20', '%ZZ',
        '9'.repeat(40), '%CE%B1', '=', '&', '1/4', '1/16', '350', '1000', '1001', 'x,vx', 'vx,vx',
        'energy,r', 'rho,,r', 'energy,angular_momentum,r', 'x,y,vx,vy', 'nosuch',
        'x_larmor,y_larmor'];
    for (let link = 0; link < 12; ++link) {
        const parts = [];
        for (let i = random(6); i > 0; --i)
            parts.push(names[random(names.length)] + (random(3) ? '=' + values[random(values.length)] : ''));
        const page = await openPage({query: '?' + parts.join('&')});
        await click(page, '#Command1');
        await run(page);
        assert.equal(await page.evaluate(() => window.kentrikh.timerRunning()), false, parts.join('&'));
        assert.match(await page.textContent('#insight-readouts'), /^sample 1000 /, parts.join('&'));
        assert.deepEqual(page.errors, [], parts.join('&'));
        await page.context().close();
    }
});

// A phone held upright, then turned, then a tablet (at one device pixel a pixel, for the
// desktop's pictures): every control on the screen and large enough for a finger, a run by
// taps with the desktop's picture for that screen, axe-core content.
test('a phone, by touch', async () => {
    const page = await openPage({phone: {width: 390, height: 844}});
    await page.tap('#graphs-toggle');
    const controls = async () => page.evaluate(() => [...document.querySelectorAll(
        '#panel > button, #panel > label, #panel > input, #tools button, #tools select, '
        + '#tools input')].map((e) => {
        const r = e.getBoundingClientRect();
        return {id: e.id || e.textContent, left: r.left, right: r.right, height: r.height};
    }));
    const checkControls = async (width) => {
        for (const c of await controls()) {
            assert.ok(c.left >= 0 && c.right <= width, `${c.id} inside the screen`);
            assert.ok(c.height >= 24, `${c.id} at least 24 px high`);
        }
    };
    await checkControls(390);
    assert.equal(await page.evaluate(() => window.kentrikh.screenHeight), 390);
    await page.tap('#MERIKESDYN');
    await page.tap('#Command1');
    await page.tap('#message-ok');
    await settle(page);
    await run(page);
    assertSamePicture(await canvasPixels(page, 'picture'),
        desktop('phone', ['--toggle', 'forces', '--press', 'start', '--run'], {screen: 390}).main,
        'the phone\'s picture');
    assert.deepEqual((await new AxeBuilder({page}).analyze()).violations.map((v) => v.id), []);

    // Turned, then a tablet held upright: laid out again for the shorter of the width and
    // the height less the caption, the picture started afresh.
    for (const [width, height, screen] of [[844, 390, 368], [820, 1180, 820]]) {
        await page.setViewportSize({width, height});
        await page.waitForFunction((h) => window.kentrikh.screenHeight === h, screen);
        await settle(page);
        await checkControls(width);
        assertSamePicture(await canvasPixels(page, 'picture'),
            desktop(`touch-${width}`, ['--toggle', 'forces'], {screen}).main,
            `the picture at ${width} x ${height}`);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

// Random touches on a phone: taps on the buttons, boxes and picture, scroll bars moved, timer
// periods, the phone turned now and then; the timeline's keys on the picture and its slider,
// the graphs shown and hidden, their quantities and the speed chosen. No error on the page,
// the timeline's caption names the sample its slider shows, and a START afterwards still runs
// a whole run.
test('random touches, turns and ticks on a phone', async () => {
    let seed = 11;
    const random = (n) => {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        return seed % n;
    };
    const page = await openPage({phone: {width: 390, height: 844}});
    const sizes = [{width: 390, height: 844}, {width: 844, height: 390}, {width: 820, height: 1180}];
    const targets = ['#Command1', '#Command2', '#Command3', '#Command4', '#Command5', '#MERIKESDYN',
        '#eidiki', '#KAMPYLOTHTA'];
    const barIds = ['MAGNHTIO', 'STAKENTR', 'ARXIVX', 'VIMAXRO', 'klimaka'];
    const timelineKeys = ['ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown', 'Home', 'End'];
    const graphsSelects = ['#strip-0', '#strip-1', '#strip-2', '#phase-across', '#phase-up',
        '#speed'];
    // After a move along the timeline of a recorded run.
    const timelineAgrees = async (what) => {
        if (await page.isDisabled('#timeline'))
            return;
        await painted(page);
        const sample = await page.inputValue('#timeline');
        assert.match(await page.textContent('#timeline-caption'),
            new RegExp(`^(sample ${sample} of 1000, |The whole run)`), what);
    };
    // A whole run first, for the timeline to walk until the next START.
    await page.tap('#Command1');
    await settle(page);
    await run(page);
    for (let i = 0; i < 150; ++i) {
        const kind = random(14);
        if (kind < 4) {
            await page.tap(targets[random(targets.length)]);
        } else if (kind < 6) {
            const id = barIds[random(barIds.length)];
            await page.evaluate(([bar, fraction]) => {
                const input = document.getElementById(bar);
                input.value = String(Math.round(Number(input.min)
                    + fraction * (Number(input.max) - Number(input.min))));
                input.dispatchEvent(new Event('change'));
            }, [id, random(1001) / 1000]);
        } else if (kind < 8) {
            const box = await page.locator('#picture').boundingBox();
            await page.touchscreen.tap(box.x + random(Math.floor(box.width)),
                box.y + random(Math.floor(box.height)));
        } else if (kind < 9) {
            // Now and then the rest of a run, for the timeline to walk.
            await page.evaluate((n) => window.kentrikh.tick(n), random(2) ? random(300) : 1001);
        } else if (kind < 10) {
            await page.setViewportSize(sizes[random(sizes.length)]);
        } else if (kind < 12) {
            await page.focus('#picture');
            const keys = [];
            for (let n = 1 + random(3); n > 0; --n)
                keys.push(timelineKeys[random(timelineKeys.length)]);
            for (const key of keys)
                await page.keyboard.press(key);
            await settle(page);
            await timelineAgrees(`keys ${keys} at step ${i}`);
        } else if (!(await page.isVisible('#graphs')) || random(5) === 0) {
            await page.tap('#graphs-toggle');
        } else if (random(3) === 0) {
            if (await page.isEnabled('#timeline')) {
                const sample = String(1 + random(1000));
                await page.locator('#timeline').fill(sample);
                await settle(page);
                await timelineAgrees(`the slider to ${sample} at step ${i}`);
            }
        } else {
            const id = graphsSelects[random(graphsSelects.length)];
            const entries = await page.locator(`${id} option`).count();
            await page.selectOption(id, {index: random(entries)});
        }
        await settle(page);
    }
    await page.setViewportSize(sizes[0]);
    await page.waitForFunction(() => window.kentrikh.screenHeight === 390);
    await settle(page);
    await page.tap('#Command1');
    await settle(page);
    await run(page);
    assert.equal(await page.evaluate(() => window.kentrikh.timerRunning()), false);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});
