// The formula editor: TeX typed in the field, shown as it will look on the card. The host asks
// for the result with onSavedH5(); the formula goes into the note as its TeX source between
// \( \) (inline) or \[ \] (block), which the card viewer typesets.
(function () {
    'use strict';

    var templates = [
        ['a/b', '\\frac{a}{b}'], ['√', '\\sqrt{x}'], ['xⁿ', 'x^{n}'], ['xₙ', 'x_{n}'], ['Σ', '\\sum_{i=1}^{n}'],
        ['∫', '\\int_{a}^{b}'], ['lim', '\\lim_{x \\to \\infty}'], ['α', '\\alpha'], ['π', '\\pi'],
        ['≤', '\\leq'], ['≠', '\\neq'], ['×', '\\times'], ['( )', '\\left( x \\right)'],
        ['[ ]', '\\begin{bmatrix} a & b \\\\ c & d \\end{bmatrix}']
    ];

    function escapeHtml(text) {
        return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    }

    function field() { return document.getElementById('tex'); }
    function displayMode() { return document.getElementById('display').checked; }

    function preview() {
        var tex = field().value;
        var target = document.getElementById('preview');
        var error = document.getElementById('error');
        error.textContent = '';
        if (typeof window.katex === 'undefined') {
            target.textContent = tex;
            return;
        }
        try {
            window.katex.render(tex, target, { displayMode: displayMode(), throwOnError: true });
        } catch (e) {
            window.katex.render(tex, target, { displayMode: displayMode(), throwOnError: false });
            error.textContent = String(e && e.message ? e.message : e);
        }
    }

    function insertAtCaret(text) {
        var box = field();
        var start = box.selectionStart;
        var end = box.selectionEnd;
        box.value = box.value.slice(0, start) + text + box.value.slice(end);
        box.selectionStart = box.selectionEnd = start + text.length;
        box.focus();
        preview();
    }

    // The formula as note HTML, or nothing for an empty field.
    function formulaHtml() {
        var tex = field().value.trim();
        if (!tex) {
            return null;
        }
        var open = displayMode() ? '\\[' : '\\(';
        var close = displayMode() ? '\\]' : '\\)';
        return '<span class="lx-math">' + escapeHtml(open + tex + close) + '</span>';
    }

    window.onSavedH5 = function () {
        var html = formulaHtml();
        return JSON.stringify({ message: { data: html ? [{ value: html }] : [] } });
    };

    // The host may hand a formula to start from (TeX source).
    window.setFormulaTex = function (tex) {
        field().value = String(tex || '');
        preview();
    };

    document.addEventListener('DOMContentLoaded', function () {
        var row = document.getElementById('templates');
        templates.forEach(function (entry) {
            var button = document.createElement('button');
            button.type = 'button';
            button.textContent = entry[0];
            button.title = entry[1];
            button.addEventListener('click', function () { insertAtCaret(entry[1]); });
            row.appendChild(button);
        });
        field().addEventListener('input', preview);
        document.getElementById('display').addEventListener('change', preview);
        field().focus();
        preview();
        var endpoint = window.loadNotification;
        if (endpoint && typeof endpoint.postMessage === 'function') {
            endpoint.postMessage('loaded');
        }
    });
})();
