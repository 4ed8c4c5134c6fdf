// The page as a screen reader meets it: what the live region says and when, where the focus
// goes, and the names and descriptions the browser gives a reader.
//   KENTRIKH_WEB_PAGE=build-web/web/kentrikh.html node --test tests/web/heard_test.mjs
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {pathToFileURL} from 'node:url';
import {AxeBuilder} from '@axe-core/playwright';
import {browserForTests} from './browser.mjs';

const pageFile = process.env.KENTRIKH_WEB_PAGE ?? 'build-web/web/kentrikh.html';
const session = browserForTests('kentrikh-heard-');

// The page, each text the live region takes recorded with its time.
async function openPage() {
    const context = await session.browser.newContext({viewport: {width: 1000, height: 622}});
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.goto(pathToFileURL(pageFile).href);
    await page.waitForFunction(() => window.kentrikh?.linkApplied);
    await page.evaluate(() => {
        const region = document.getElementById('announcer');
        window.heard = [];
        new MutationObserver(() => window.heard.push({text: region.textContent,
            at: performance.now()})).observe(region, {childList: true, subtree: true});
    });
    return page;
}

const heard = (page) => page.evaluate(() => window.heard.map((h) => h.text).filter((t) => t));
const quiet = (page) => page.waitForTimeout(1100); // the announcer's pacing let through
const idle = (page) => page.waitForFunction(() => !window.kentrikh.busy());
const focusOn = (page, id) => page.waitForFunction((expected) =>
    document.activeElement.id === expected, id, {timeout: 2000});

// The name and description the browser gives a reader for an element.
async function exposed(page, selector) {
    const cdp = await page.context().newCDPSession(page);
    const {root} = await cdp.send('DOM.getDocument');
    const {nodeId} = await cdp.send('DOM.querySelector', {nodeId: root.nodeId, selector});
    const {nodes: [node]} = await cdp.send('Accessibility.getPartialAXTree', {nodeId});
    return {name: node.name?.value, description: node.description?.value};
}

// OK on the open box: its text, and whether it is a dialog not shown before with the focus.
async function answerBox(page) {
    await page.waitForSelector('dialog[open]');
    const box = await page.evaluate(() => {
        const dialog = document.querySelector('dialog[open]');
        const fresh = !dialog.seen && dialog.contains(document.activeElement);
        dialog.seen = true;
        return {text: dialog.querySelector('#message-text').textContent, fresh};
    });
    await page.click('#message-ok');
    return box;
}

async function startRun(page) {
    await page.click('#Command1');
    await page.waitForSelector('dialog[open]');
    const name = (await exposed(page, 'dialog[open]')).name;
    assert.deepEqual([name, await answerBox(page)],
        ['kentrikh: the start x velocity', {text: '0', fresh: true}]);
    await focusOn(page, 'Command1');
    await idle(page);
    await page.evaluate(() => window.kentrikh.run());
}

test('dialogs: each box fresh, closing none says anything again, the focus back on the opener; '
    + 'the curvature graph named by its lines and extremes', async () => {
    const page = await openPage();
    await startRun(page);
    await quiet(page);
    const before = await heard(page);
    await page.click('#Command5');
    const boxes = [await answerBox(page), await answerBox(page), await answerBox(page)];
    assert.deepEqual(boxes.map((b) => b.fresh), [true, true, true]);
    await focusOn(page, 'Command5');
    await quiet(page);
    assert.deepEqual([await heard(page), await page.textContent('#announcer')], [before, '']);
    const graph = (await exposed(page, '#graph-picture')).name;
    assert.match(graph, /^The radius of curvature against time.* Small dots: /);
    assert.ok(graph.endsWith(boxes.map((b) => b.text).join(' ').replace(/ +/g, ' ')), graph);

    await page.focus('#picture');
    await page.keyboard.press('?');
    assert.deepEqual((await new AxeBuilder({page}).analyze()).violations.map((v) => v.id), []);
    await page.keyboard.press('Escape');
    await focusOn(page, 'picture');
    // With the focus nowhere, as while a reader browses the text: back on the Keys button.
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press('?');
    await page.keyboard.press('Escape');
    await focusOn(page, 'keys-button');
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('the regime map pressed at its centre unmoved changes nothing; its choices said; the '
    + 'picture described and its sample keys said once a second, the last always', async () => {
    const page = await openPage();
    assert.match((await exposed(page, '#STAKENTR')).description, /^Sets K in the central force/);
    const bars = () => Promise.all(['#STAKENTR', '#MAGNHTIO'].map((id) => page.inputValue(id)));
    await page.locator('#insight-map').scrollIntoViewIfNeeded();
    const map = await page.locator('#insight-map').boundingBox();
    await page.mouse.click(map.x + map.width / 2, map.y + map.height / 2);
    await quiet(page);
    assert.deepEqual([...await bars(), (await heard(page)).at(-1)], ['-50', '5', 'The regime map '
        + 'keeps spring constant K = -500 and magnetic field B = 5.00; the arrow keys change them.']);
    await page.mouse.move(map.x + 10, map.y + 10);
    await page.mouse.click(map.x + (12 + 100) * 2 + 1, map.y + (100 - 40) * 2 + 1, {steps: 5});
    await quiet(page);
    await page.keyboard.press('ArrowUp');
    await quiet(page);
    assert.deepEqual([...await bars(), ...(await heard(page)).slice(-2)], ['12', '41',
        'The regime map chose spring constant K = 120 and magnetic field B = 40.00.',
        'The regime map chose spring constant K = 120 and magnetic field B = 41.00.']);

    await page.focus('#picture');
    await page.keyboard.press('ArrowLeft');
    await quiet(page);
    assert.equal((await heard(page)).at(-1), 'The timeline opens when a run has ended.');
    await startRun(page);
    assert.equal((await exposed(page, '#picture')).description, 'The run ended after sample 1000.');
    await page.focus('#picture');
    await page.evaluate(() => {
        window.heard = [];
    });
    for (let i = 0; i < 30; ++i)
        await page.keyboard.press('ArrowLeft');
    await quiet(page);
    const said = await page.evaluate(() => window.heard);
    assert.ok(said.length <= 3 && said.every((s, i) => i === 0 || s.at - said[i - 1].at >= 990)
        && said.at(-1).text.startsWith('Sample 970 at '), JSON.stringify(said));
    assert.match((await exposed(page, '#picture')).description, /^Sample 970 at /);
    const picture = await page.locator('#picture').boundingBox();
    await page.mouse.click(picture.x + 5, picture.y + 5);
    await idle(page);
    assert.match((await exposed(page, '#picture')).description, /^No sample near: the start /);
    assert.deepEqual(page.errors, []);
    await page.close();
});
