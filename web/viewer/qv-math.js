// Typesets the card's formulas once the card is in the page: TeX between \( and \) inline,
// between \[ and \] as a block. A formula with an error shows its source in red instead.
(function () {
    'use strict';
    document.addEventListener('DOMContentLoaded', function () {
        if (typeof window.renderMathInElement !== 'function') {
            return;
        }
        window.renderMathInElement(document.getElementById('qa') || document.body, {
            delimiters: [
                { left: '\\(', right: '\\)', display: false },
                { left: '\\[', right: '\\]', display: true }
            ],
            throwOnError: false,
            ignoredTags: ['script', 'noscript', 'style', 'textarea', 'pre', 'code', 'option']
        });
    });
})();
