// The page's link: the setting it carries, applied after start-up, and the link of the
// setting as it stands, at an address the class can open where the page was built with one. The settings a link can carry are the command line's, by its names:
// the bars by their control names and plain names, the boxes as flags, and the lab bench's
// words: run (START and the whole run at once), sample=N after it, speed=, integrator=, sound,
// and graphs= and phase=, which show the graphs; and colours=.
function createLink(bridge, controls, showNotice) {
    const {tr} = bridge;
    let linkLanguage = null;
    // The address the served page was built to be published at, if any.
    const published = document.querySelector('meta[name="kentrikh-public-url"]')?.content;

    // A page opened from disk or from this computer has an address no one else can open.
    function onlyHere() {
        return location.protocol === 'file:'
            || /^(localhost|127(\.\d+){3}|\[::1\]|0\.0\.0\.0)$/.test(location.hostname);
    }

    // The page's address with the setting of the bars and boxes as they stand.
    function settingLink() {
        const query = controls.listed('bar').map(
            ([name, {word}]) => `${word}=${controls.barValue(name)}`);
        for (const [, {word, index}] of controls.listed('box')) {
            if (controls.boxes[index].checked)
                query.push(word);
        }
        const bench = bridge.benchLink(!byId('graphs').hidden);
        if (bench !== '')
            query.push(bench);
        const language = bridge.languageName();
        if (language !== 'default')
            query.push('lang=' + language);
        const colours = bridge.coloursName();
        if (colours !== 'default')
            query.push('colours=' + colours);
        const address = onlyHere() && published ? published : location.href.split(/[?#]/)[0];
        return address + '?' + query.join('&');
    }

    // The first lang= of the link that names a language, applied before the window is built.
    function applyLanguage() {
        linkLanguage = new URLSearchParams(location.search).getAll('lang')
            .find((code) => bridge.setLanguage(code)) ?? null;
    }

    // The colour profile of every picture, shown in the tools' choice; the projector's also
    // sets the page's own texts larger (page.css).
    function chooseColours(word) {
        bridge.unlessBusy(() => bridge.setColours(word), false);
        const chosen = bridge.unlessBusy(() => bridge.coloursName(), byId('colours').value);
        byId('colours').value = chosen;
        document.body.dataset.colours = chosen;
    }

    async function chooseGraphs(graphs, {strips, phase}) {
        const state = bridge.benchState();
        const [first, second = -1, third = -1] = strips ?? state.strips;
        const [across, up] = phase ?? [state.across, state.up];
        await bridge.call('kentrikh_chooseGraphs', [first, second, third, across, up]);
        graphs.mirror();
        graphs.setOpen(true);
    }

    // One lab bench setting of the link; returns whether it could be applied here (a sample
    // only once a whole run is recorded).
    async function applyBench(setting, graphs) {
        if ('run' in setting) {
            // START, its message box shown as every press shows it.
            await bridge.call('kentrikh_click', [controls.commands.indexOf(byId('Command1'))]);
            await bridge.call('kentrikh_tick', [1001]);
        } else if ('sample' in setting) {
            return await bridge.call('kentrikh_showSample', [setting.sample]) === 1;
        } else if ('speed' in setting) {
            await bridge.call('kentrikh_setSpeed', [setting.speed]);
            graphs.mirror();
        } else if ('integrator' in setting) {
            await bridge.call('kentrikh_setIntegrator', [setting.integrator]);
            graphs.mirror();
        } else if ('sound' in setting) {
            await bridge.call('kentrikh_setSound', [setting.sound]);
        } else {
            await chooseGraphs(graphs, setting);
        }
        return true;
    }

    // One setting as the one settings parser reads it (bridge.linkSetting), applied through
    // the handlers; returns whether it could be applied here.
    async function applySetting(setting, graphs) {
        if ('bar' in setting) {
            await bridge.call('kentrikh_setBar', [setting.bar, setting.value]);
        } else if ('box' in setting) {
            if (controls.boxes[setting.box].checked !== (setting.on === 1))
                await bridge.call('kentrikh_setBox', [setting.box, setting.on]);
        } else if ('colours' in setting) {
            chooseColours(setting.colours);
        } else {
            return await applyBench(setting, graphs);
        }
        return true;
    }

    // The link's setting, read as the command line reads its settings and applied through
    // the handlers in the order given, as its --set and --toggle are; what cannot be applied
    // is named in one notice. The word embed is the page's own (see pageScreen).
    async function apply(graphs) {
        const ignored = [];
        for (const [name, value] of new URLSearchParams(location.search)) {
            if ((name === 'lang' && value === linkLanguage) || (name === 'embed' && value === ''))
                continue;
            const setting = bridge.linkSetting(name, value);
            if (setting === null) {
                ignored.push(value === '' ? name : `${name}=${value}`);
            } else if (!await applySetting(setting, graphs)) {
                ignored.push(`${name}=${value}`);
            }
        }
        if (ignored.length > 0)
            showNotice(tr('page', 'Left out of the link, not understood: %1', ignored.join(', ')));
    }

    return {settingLink, applyLanguage, applySetting, apply, chooseColours,
        worksOnlyHere: () => onlyHere() && !published};
}
