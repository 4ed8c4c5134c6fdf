// The page's link: the setting it carries, applied after start-up, and the link of the
// setting as it stands. The settings a link can carry are the command line's, by its names:
// the bars by their control names and plain names, the boxes as flags.
function createLink(bridge, controls, showNotice) {
    const {tr} = bridge;
    const LinkBars = {STAKENTR: 'STAKENTR', spring: 'STAKENTR', MAGNHTIO: 'MAGNHTIO',
        field: 'MAGNHTIO', ARXIVX: 'ARXIVX', vx: 'ARXIVX', VIMAXRO: 'VIMAXRO', timestep: 'VIMAXRO',
        klimaka: 'klimaka', scale: 'klimaka'};
    const LinkBoxes = {forces: 'MERIKESDYN', foucault: 'eidiki', curvature: 'KAMPYLOTHTA'};
    let linkLanguage = null;

    // The page's address with the setting of the bars and boxes as they stand.
    function settingLink() {
        const query = ['spring', 'field', 'vx', 'timestep', 'scale'].map(
            (name) => `${name}=${controls.barValue(LinkBars[name])}`);
        for (const [flag, box] of Object.entries(LinkBoxes)) {
            if (controls.boxes[controls.boxIndex(box)].checked)
                query.push(flag);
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

    // The link's setting, applied through the handlers in the order given, as the command
    // line's --set and --toggle are; what cannot be applied is named in one notice.
    async function apply() {
        const ignored = [];
        for (const [name, value] of new URLSearchParams(location.search)) {
            const shown = value === '' ? name : `${name}=${value}`;
            if (Object.hasOwn(LinkBars, name)) {
                const bar = controls.barIndex(LinkBars[name]);
                const {min, max} = controls.design(bar);
                if (/^[-+]?\d{1,5}$/.test(value) && Number(value) >= min && Number(value) <= max)
                    await bridge.call('kentrikh_setBar', [bar, Number(value)]);
                else
                    ignored.push(shown);
            } else if (name === 'lang' && value === linkLanguage) {
                continue;
            } else if (Object.hasOwn(LinkBoxes, name) && ['', '1', '0'].includes(value)) {
                const box = controls.boxIndex(LinkBoxes[name]);
                const on = value !== '0';
                if (controls.boxes[box].checked !== on)
                    await bridge.call('kentrikh_setBox', [box, on ? 1 : 0]);
            } else {
                ignored.push(shown);
            }
        }
        if (ignored.length > 0)
            showNotice(tr('page', 'Left out of the link, not understood: %1', ignored.join(', ')));
    }

    return {settingLink, applyLanguage, apply};
}
