// Writes the formula renderer's files for the page bundles: the script as shipped, the
// auto-render helper, and a style sheet whose fonts are embedded (woff2 only), so that the
// bundles stay flat folders and the pages need no font files beside them.
// Usage: node pack-katex.cjs <katex dist folder> <output folder>
'use strict';
const fs = require('fs');
const path = require('path');

const [dist, out] = process.argv.slice(2);
if (!dist || !out) {
    console.error('usage: pack-katex.cjs <katex dist> <output folder>');
    process.exit(2);
}
fs.mkdirSync(out, { recursive: true });
const css = fs.readFileSync(path.join(dist, 'katex.min.css'), 'utf8').replace(
    /src:url\(fonts\/([A-Za-z0-9_-]+)\.woff2\) format\("woff2"\)(,url\([^)]*\) format\("[a-z]+"\))*/g,
    (match, name) => {
        const font = fs.readFileSync(path.join(dist, 'fonts', name + '.woff2')).toString('base64');
        return 'src:url(data:font/woff2;base64,' + font + ') format("woff2")';
    });
if (/url\(fonts\//.test(css)) {
    console.error('pack-katex: a font reference was left unresolved');
    process.exit(1);
}
fs.writeFileSync(path.join(out, 'katex.css'), css);
fs.copyFileSync(path.join(dist, 'katex.min.js'), path.join(out, 'katex.js'));
fs.copyFileSync(path.join(dist, 'contrib', 'auto-render.min.js'), path.join(out, 'katex-auto-render.js'));
