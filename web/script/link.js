// The page's link: the setting it carries, applied after start-up, and the link of the
// setting as it stands. The settings a link can carry are the command line's, by its names:
// the bars by their control names and plain names, the boxes as flags.
function createLink(bridge, controls, showNotice) {
    const {tr} = bridge;
    let linkLanguage = null;

    // The page's address with the setting of the bars and boxes as they stand.
    function settingLink() {
        const query = controls.listed('bar').map(
            ([name, {word}]) => `${word}=${controls.barValue(name)}`);
        for (const [, {word, index}] of controls.listed('box')) {
            if (controls.boxes[index].checked)
                query.push(word);
        }
        const language = bridge.languageName();
        if (language !== 'default')
            query.push('lang=' + language);
        return location.href.split(/[?#]/)[0] + '?' + query.join('&');
    }

    // The first lang= of the link that names a language, applied before the window is built.
    function applyLanguage() {
        linkLanguage = new URLSearchParams(location.search).getAll('lang')
            .find((code) => bridge.setLanguage(code)) ?? null;
    }

    // The link's setting, read as the command line reads its settings and applied through
    // the handlers in the order given, as its --set and --toggle are; what cannot be applied
    // is named in one notice.
    async function apply() {
        const ignored = [];
        for (const [name, value] of new URLSearchParams(location.search)) {
            if (name === 'lang' && value === linkLanguage)
                continue;
            const setting = bridge.linkSetting(name, value);
            if (setting === null) {
                ignored.push(value === '' ? name : `${name}=${value}`);
            } else if ('bar' in setting) {
                await bridge.call('kentrikh_setBar', [setting.bar, setting.value]);
            } else if (controls.boxes[setting.box].checked !== (setting.on === 1)) {
                await bridge.call('kentrikh_setBox', [setting.box, setting.on]);
            }
        }
        if (ignored.length > 0)
            showNotice(tr('page', 'Left out of the link, not understood: %1', ignored.join(', ')));
    }

    return {settingLink, applyLanguage, apply};
}
