// Debian's Chromium, headless, as every test and bench of the page launches it: root has no
// sandbox, and the machine has no network for the browser's own traffic; and what the tests
// do alike with a page.
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before} from 'node:test';
import {chromium} from 'playwright-core';

export function launchBrowser() {
    return chromium.launch({
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
}

// The screens the benches measure on: a 1000 x 622 window, and a 390 x 844 phone at three
// device pixels a pixel.
export const BenchScreens = {
    window: {viewport: {width: 1000, height: 622}},
    phone: {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
        hasTouch: true},
};

// A browser and a scratch folder named from the prefix for a test file: there before its
// first test, gone after its last.
export function browserForTests(prefix) {
    const session = {browser: null, work: null};
    before(async () => {
        session.work = mkdtempSync(join(tmpdir(), prefix));
        session.browser = await launchBrowser();
    });
    after(async () => {
        await session.browser?.close();
        if (session.work !== null)
            rmSync(session.work, {recursive: true, force: true});
    });
    return session;
}

// Presses OK on every message box until the handler has finished, or with untilStarted until
// the page has started and applied its link (whose run presses START); then lets the display
// frame go by that paints what was left and writes the texts that follow the pictures.
export async function settle(page, untilStarted = false) {
    for (;;) {
        const state = await page.waitForFunction((starting) => {
            if (document.querySelector('dialog[open]') !== null)
                return 'message';
            const hook = window.kentrikh;
            return (starting ? hook?.linkApplied : !hook.busy()) ? 'done' : null;
        }, untilStarted);
        if ((await state.jsonValue()) === 'done')
            break;
        await page.click('#message-ok');
    }
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
}
