// Word cloud: setDarkMode(d, [{name, value}, ...]) and setbodyDarkMode(d), which
// recolours the last words. Each word is placed on a spiral out from the centre at
// the first spot where its box meets no other box and stays inside the page, so no
// two words ever overlap; a word with no such spot is left out. The cloud is laid
// out again whenever the page changes size.
(function () {
    'use strict';
    var page = window.ChartPage;
    var lastWords = [];
    var lastDark = false;
    // The layout costs time per word; the cloud shows the most frequent ones.
    var maxShown = 80;
    var margin = 6;   // between the page's edge and any word
    var gap = 3;      // between two words
    var palette = { light: ['#4351f5', '#2f9e6f', '#e07b39', '#8a4fd8', '#d64562', '#2b8cc4'],
                    dark: ['#8f99ff', '#6fd3a5', '#ffb070', '#c39bff', '#ff8aa1', '#7cc8f2'] };

    function shownWords() {
        return lastWords.slice().sort(function (a, b) { return b.value - a.value; }).slice(0, maxShown);
    }

    function meets(box, boxes) {
        for (var i = 0; i < boxes.length; ++i) {
            var other = boxes[i];
            if (box.x < other.x + other.width + gap && other.x < box.x + box.width + gap &&
                box.y < other.y + other.height + gap && other.y < box.y + box.height + gap) return true;
        }
        return false;
    }

    // Boxes (x, y, width, height, size, word) for the words that fit, largest first.
    function layout(words, width, height) {
        var placed = [];
        if (!words.length) return placed;
        var shortSide = Math.min(width, height);
        var largest = Math.max(14, Math.min(40, Math.round(shortSide / 6)));
        var smallest = Math.min(12, largest);
        var most = words[0].value;
        var least = words[words.length - 1].value;
        var centreX = width / 2;
        var centreY = height / 2;
        var aspect = width / Math.max(1, height);
        var reach = Math.max(width, height);
        words.forEach(function (word, index) {
            var share = most > least ? (word.value - least) / (most - least) : 1;
            var size = Math.round(smallest + (largest - smallest) * share);
            // The box the chart draws: the text's width and a line of the font's height.
            var boxWidth = Math.ceil(page.textWidth(word.name, size)) + 2;
            var boxHeight = Math.ceil(Math.max(size * 1.2, page.textWidth('国', size))) + 2;
            if (boxWidth > width - 2 * margin || boxHeight > height - 2 * margin) return;
            for (var turn = 0; ; turn += 0.12) {
                var radius = 2.2 * turn;
                if (radius > reach) return; // no spot left for this word
                var x = centreX + radius * Math.cos(turn) * Math.sqrt(aspect) - boxWidth / 2;
                var y = centreY + radius * Math.sin(turn) / Math.sqrt(aspect) - boxHeight / 2;
                if (x < margin || y < margin || x + boxWidth > width - margin || y + boxHeight > height - margin)
                    continue;
                var box = { x: x, y: y, width: boxWidth, height: boxHeight, size: size, word: word.name, index: index };
                if (!meets(box, placed)) {
                    placed.push(box);
                    return;
                }
            }
        });
        return placed;
    }

    function draw() {
        var dark = lastDark;
        var c = page.colors(dark);
        var colors = dark ? palette.dark : palette.light;
        var chart = page.chart();
        var placed = layout(shownWords(), chart.getWidth(), chart.getHeight());
        page.setBodyDark(dark);
        page.setEmpty(lastWords.length === 0);
        chart.setOption({
            backgroundColor: c.background,
            animation: false,
            graphic: { elements: placed.map(function (box) {
                return { type: 'text', silent: true, x: box.x + box.width / 2, y: box.y + box.height / 2,
                         style: { text: box.word, font: box.size + 'px sans-serif', align: 'center',
                                  verticalAlign: 'middle', fill: colors[box.index % colors.length] } };
            }) }
        }, true);
        window.__chartState.dark = dark;
        window.__chartState.placed = placed.length;
    }

    window.setDarkMode = function (d, data) {
        page.record('setDarkMode');
        if (!Array.isArray(data)) page.fail('setDarkMode: data must be a list');
        lastWords = data.filter(function (w) { return w && w.name !== undefined; }).map(function (w) {
            return { name: page.text(w.name), value: page.number(w.value) };
        });
        lastDark = Number(d) === 1;
        draw();
        window.__chartState.drawn = { words: lastWords.slice(), shown: Math.min(lastWords.length, maxShown) };
        return 'ok';
    };

    window.setbodyDarkMode = function (d) {
        page.record('setbodyDarkMode');
        lastDark = Number(d) === 1;
        draw();
        return 'ok';
    };

    page.onResize(draw);
})();
