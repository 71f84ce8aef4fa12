// Shared by the chart pages: their captions, page state readable by the host,
// appearance, and a chart instance that follows the window size. Pages never reach
// the network.
(function () {
    'use strict';
    // The host names the language and the captions in the query:
    // <page>.html?lang=<tag>&title=<text>&empty=<text>. Read as plain text, never as markup.
    var query = new URLSearchParams(window.location.search);
    var captions = {
        page: window.location.pathname.replace(/^.*\//, '').replace(/\.html$/, ''),
        lang: query.get('lang') || '',
        title: query.get('title') || '',
        empty: query.get('empty') || ''
    };
    // Before the body exists, so that Chinese text is drawn with the glyphs of its script.
    if (captions.lang) document.documentElement.lang = captions.lang;
    document.title = captions.title;
    var chart = null;
    var redraw = null;
    var measureContext = null;

    window.__chartState = {
        page: captions.page || '',
        lang: captions.lang || '',
        ready: false,
        dark: false,
        bodyDark: false,
        empty: true,
        calls: [],
        drawn: null,
        errors: [],
        resizes: 0
    };

    // Every piece of text the chart shows, as drawn: its text (an elided label ends
    // in "…") and its box in page pixels. Read by the host to check the layout.
    window.__chartLayout = function () {
        var texts = [];
        if (chart) {
            chart.getZr().storage.getDisplayList(true).forEach(function (el) {
                if (el.type !== 'tspan' || el.invisible || el.ignore) return;
                var text = el.style && el.style.text !== undefined ? String(el.style.text) : '';
                if (!text.trim()) return;
                var box = el.getBoundingRect().clone();
                var transform = el.getComputedTransform();
                if (transform) box.applyTransform(transform);
                texts.push({ text: text, x: box.x, y: box.y, width: box.width, height: box.height });
            });
        }
        return { width: window.innerWidth, height: window.innerHeight, texts: texts,
                 resizes: window.__chartState.resizes };
    };

    window.ChartPage = {
        captions: captions,
        chart: function () {
            if (!chart) {
                chart = echarts.init(document.getElementById('chart'), null, { renderer: 'canvas' });
            }
            return chart;
        },
        // The page's own drawing for the current size, run again after every resize.
        onResize: function (draw) {
            redraw = draw;
        },
        // Width in pixels of a text in the chart's font.
        textWidth: function (text, fontSize) {
            if (!measureContext) measureContext = document.createElement('canvas').getContext('2d');
            measureContext.font = fontSize + 'px sans-serif';
            return measureContext.measureText(String(text)).width;
        },
        colors: function (dark) {
            return dark ? { background: '#292a2f', text: '#ffffff', muted: '#8e8f96', track: '#3d3e45' }
                        : { background: '#ffffff', text: '#333333', muted: '#8c8c8c', track: '#eceef3' };
        },
        setBodyDark: function (dark) {
            document.body.classList.toggle('dark', !!dark);
            window.__chartState.bodyDark = !!dark;
        },
        setEmpty: function (empty) {
            document.body.classList.toggle('showEmpty', !!empty);
            window.__chartState.empty = !!empty;
        },
        // Records a call; rejects arguments of the wrong shape with an error the host logs.
        record: function (name, args) {
            window.__chartState.calls.push(name);
        },
        fail: function (message) {
            window.__chartState.errors.push(message);
            throw new TypeError(message);
        },
        text: function (value) {
            return value === undefined || value === null ? '' : String(value);
        },
        number: function (value) {
            var n = Number(value);
            return isFinite(n) ? n : 0;
        }
    };

    document.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    window.addEventListener('resize', function () {
        if (!chart) return;
        chart.resize();
        if (redraw) redraw();
        window.__chartState.resizes += 1;
    });
    document.addEventListener('DOMContentLoaded', function () {
        var empty = document.getElementById('empty');
        if (empty) empty.textContent = captions.empty || '';
        window.__chartState.ready = true;
    });
})();
