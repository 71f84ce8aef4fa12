// Readability gauge: setDarkMode(d, [{value, name}]).
(function () {
    'use strict';
    var page = window.ChartPage;

    window.setDarkMode = function (d, data) {
        page.record('setDarkMode');
        if (!Array.isArray(data)) page.fail('setDarkMode: data must be a list');
        var dark = Number(d) === 1;
        var entry = data.length > 0 && data[0] ? data[0] : { value: 0, name: '' };
        var value = page.number(entry.value);
        var name = page.text(entry.name);
        var c = page.colors(dark);
        page.setBodyDark(dark);
        page.setEmpty(false);
        page.chart().setOption({
            backgroundColor: c.background,
            animation: false,
            title: { text: page.captions.title || '', left: 'center', top: 6,
                     textStyle: { color: c.text, fontSize: 13, fontWeight: 'normal' } },
            series: [{
                type: 'gauge', min: 0, max: 100, startAngle: 210, endAngle: -30, radius: '78%',
                center: ['50%', '58%'],
                progress: { show: true, width: 12, itemStyle: { color: '#4351f5' } },
                axisLine: { lineStyle: { width: 12, color: [[1, c.track]] } },
                axisTick: { show: false },
                splitLine: { length: 6, lineStyle: { color: c.muted, width: 1 } },
                axisLabel: { color: c.muted, distance: 16, fontSize: 10 },
                pointer: { show: false },
                anchor: { show: false },
                title: { show: true, offsetCenter: [0, '38%'], color: c.muted, fontSize: 12 },
                detail: { valueAnimation: false, offsetCenter: [0, '0%'], fontSize: 24, color: c.text,
                          formatter: function (v) { return String(v); } },
                data: [{ value: value, name: name }]
            }]
        }, true);
        window.__chartState.dark = dark;
        window.__chartState.drawn = { value: value, name: name };
        return 'ok';
    };
})();
