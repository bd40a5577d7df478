(function () {
  var box = document.currentScript && document.currentScript.previousElementSibling;
  if (!box || box.className.indexOf('qv-options') < 0 || box.getAttribute('data-done')) return;
  box.setAttribute('data-done', '1');
  var html = box.innerHTML
    .replace(/<\/(p|div|li)>/gi, '\n')
    .replace(/<(p|div|li|ul|ol)(\s[^>]*)?>|<\/(ul|ol)>/gi, '');
  var parts = html.split(/<br\s*\/?>|\n/i);
  if (box.getAttribute('data-sep') === 'bar') {
    var split = [];
    for (var s = 0; s < parts.length; s++) split = split.concat(parts[s].split('||'));
    parts = split;
  }
  var items = [];
  for (var i = 0; i < parts.length; i++) {
    var probe = document.createElement('div');
    probe.innerHTML = parts[i];
    if (probe.textContent.replace(/\s/g, '') || probe.querySelector('img, audio, video')) items.push(parts[i].trim());
  }
  if (!items.length) return;
  function letter(n) { return n < 26 ? String.fromCharCode(65 + n) : String(n + 1); }
  var list = document.createElement('ul');
  list.className = 'qv-option-list';
  for (var j = 0; j < items.length; j++) {
    var li = document.createElement('li');
    li.className = 'qv-option';
    li.setAttribute('data-index', String(j + 1));
    li.innerHTML = '<span class="qv-option-letter">' + letter(j) + '</span><span class="qv-option-text">' + items[j] + '</span>';
    li.onclick = function () { this.classList.toggle('qv-picked'); };
    list.appendChild(li);
  }
  box.innerHTML = '';
  box.appendChild(list);

  // Answer numbers (1,3 / 13 / 1 3) or letters (AC); a number above the option count is read digit by digit.
  function rightOptions(text, count) {
    var right = [];
    var tokens = text.toUpperCase().match(/[0-9]+|[A-Z]/g) || [];
    for (var k = 0; k < tokens.length; k++) {
      var t = tokens[k];
      if (/^[A-Z]$/.test(t)) {
        if (t.charCodeAt(0) - 64 <= count) right.push(t.charCodeAt(0) - 64);
      } else if (Number(t) >= 1 && Number(t) <= count) {
        right.push(Number(t));
      } else {
        for (var d = 0; d < t.length; d++) if (Number(t.charAt(d)) >= 1 && Number(t.charAt(d)) <= count) right.push(Number(t.charAt(d)));
      }
    }
    return right;
  }
  function reveal() {
    var back = list.closest('#back');
    if (!back) return;
    var key = back.querySelector('.qv-answer-key');
    if (!key) return;
    var right = rightOptions(key.textContent, items.length);
    if (!right.length) return;
    var letters = [];
    var options = list.querySelectorAll('.qv-option');
    for (var m = 0; m < options.length; m++) {
      if (right.indexOf(m + 1) >= 0) {
        options[m].classList.add('qv-right');
        letters.push(letter(m));
      }
    }
    key.textContent = letters.join(' ');
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', reveal);
  else reveal();
})();
