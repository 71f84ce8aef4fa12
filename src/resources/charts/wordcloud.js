// Word cloud: setDarkMode(d, [{name, value}, ...]) and setbodyDarkMode(d), which
// recolours the last words.
(function () {
    'use strict';
    var page = window.ChartPage;
    var lastWords = [];
    // The layout costs time per word; the cloud shows the most frequent ones.
    var maxShown = 80;
    var palette = { light: ['#4351f5', '#2f9e6f', '#e07b39', '#8a4fd8', '#d64562', '#2b8cc4'],
                    dark: ['#8f99ff', '#6fd3a5', '#ffb070', '#c39bff', '#ff8aa1', '#7cc8f2'] };

    function shownWords() {
        return lastWords.slice().sort(function (a, b) { return b.value - a.value; }).slice(0, maxShown);
    }

    function draw(dark) {
        var c = page.colors(dark);
        var colors = dark ? palette.dark : palette.light;
        page.setBodyDark(dark);
        page.setEmpty(lastWords.length === 0);
        page.chart().setOption({
            backgroundColor: c.background,
            series: [{
                type: 'wordCloud', shape: 'circle', left: 'center', top: 'center', width: '94%', height: '90%',
                sizeRange: [12, 40], rotationRange: [0, 0], gridSize: 6, drawOutOfBound: false,
                layoutAnimation: true,
                textStyle: { fontFamily: 'sans-serif',
                             color: function (p) { return colors[p.dataIndex % colors.length]; } },
                data: shownWords()
            }]
        }, true);
        window.__chartState.dark = dark;
    }

    window.setDarkMode = function (d, data) {
        page.record('setDarkMode');
        if (!Array.isArray(data)) page.fail('setDarkMode: data must be a list');
        lastWords = data.filter(function (w) { return w && w.name !== undefined; }).map(function (w) {
            return { name: page.text(w.name), value: page.number(w.value) };
        });
        draw(Number(d) === 1);
        window.__chartState.drawn = { words: lastWords.slice(), shown: Math.min(lastWords.length, maxShown) };
        return 'ok';
    };

    window.setbodyDarkMode = function (d) {
        page.record('setbodyDarkMode');
        draw(Number(d) === 1);
        return 'ok';
    };
})();
