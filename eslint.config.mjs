// The page's script, checked as the browser runs it: its files are classic scripts joined
// in the order of web/script/order.txt, so each sees, besides the browser's names, only
// what the files before it declare at their top level. Nothing is used before it is
// declared, in a file or across them.
import {readdirSync, readFileSync} from 'node:fs';
import js from '@eslint/js';
import globals from 'globals';

const folder = 'web/script';
const order = readFileSync(`${folder}/order.txt`, 'utf8').split('\n')
    .filter((line) => line !== '' && !line.startsWith('#'));
const unjoined = readdirSync(folder)
    .filter((file) => file.endsWith('.js') && !order.includes(file));
if (unjoined.length > 0)
    throw new Error(`${folder}/order.txt leaves out ${unjoined.join(', ')}`);

const declared = (file) => [...readFileSync(`${folder}/${file}`, 'utf8')
    .matchAll(/^(?:function|const|let|class) (\w+)/gm)].map((match) => match[1]);
const readonly = (names) => Object.fromEntries(names.map((name) => [name, 'readonly']));

export default [
    {
        files: [`${folder}/*.js`],
        ...js.configs.recommended,
        languageOptions: {
            sourceType: 'script',
            // The build runs the joined files as one function's body in strict mode.
            parserOptions: {ecmaFeatures: {impliedStrict: true}},
            // The module's script, the page's own and the QR code library, all before this one.
            globals: {...globals.browser,
                ...readonly(['createKentrikh', 'pageScreen', 'qrcode'])},
        },
        rules: {
            ...js.configs.recommended.rules,
            'no-use-before-define': 'error',
            // A file's top-level names are for the files after it.
            'no-unused-vars': ['error', {vars: 'local'}],
        },
    },
    {
        // The served site's service worker, a script of its own.
        files: ['web/site/*.js'],
        ...js.configs.recommended,
        languageOptions: {sourceType: 'script', globals: globals.serviceworker},
        rules: {...js.configs.recommended.rules, 'no-use-before-define': 'error'},
    },
    ...order.map((file, i) => ({
        files: [`${folder}/${file}`],
        languageOptions: {globals: readonly(order.slice(0, i).flatMap(declared))},
    })),
];
