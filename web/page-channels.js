// Gives a page its message channels as objects with postMessage(text), available from the first
// line of the page. Messages sent before the web channel has connected are queued (a bounded
// number) and sent on connection. The file is a function of the channels' names, left uncalled:
// each page's own channel script (viewer-channels.js, editor-channels.js) follows it in the
// injected script and calls it with its names.
(function (names) {
    'use strict';
    var maxQueued = 64;
    var queued = [];
    var objects = null;

    names.forEach(function (name) {
        var endpoint = {
            postMessage: function (message) {
                var text = String(message);
                if (objects) {
                    objects[name].postMessage(text);
                } else if (queued.length < maxQueued) {
                    queued.push([name, text]);
                }
            }
        };
        Object.defineProperty(window, name, { value: Object.freeze(endpoint), writable: false });
    });

    var connecting = false;
    function connect() {
        if (connecting || typeof qt === 'undefined' || !qt.webChannelTransport) {
            return;
        }
        connecting = true;
        new QWebChannel(qt.webChannelTransport, function (channel) {
            objects = channel.objects;
            queued.forEach(function (entry) { objects[entry[0]].postMessage(entry[1]); });
            queued = [];
        });
    }

    connect();
    if (!connecting) {
        document.addEventListener('DOMContentLoaded', connect);
        window.addEventListener('load', connect);
    }
})
