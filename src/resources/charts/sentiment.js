// Two-slice sentiment chart: refreshData(chartData, domchartData, d);
// refreshData(0, 0, d) draws the empty state.
(function () {
    'use strict';
    var page = window.ChartPage;

    window.refreshData = function (chartData, domchartData, d) {
        page.record('refreshData');
        var dark = Number(d) === 1;
        var c = page.colors(dark);
        var empty = chartData === 0 || chartData === null || chartData === undefined;
        if (!empty && !Array.isArray(chartData)) page.fail('refreshData: chartData must be a list or 0');
        var slices = empty ? [] : chartData.map(function (s) {
            return { name: page.text(s && s.name), value: page.number(s && s.value) };
        });
        var numbers = Array.isArray(domchartData) ? domchartData.map(page.number) : [];
        var total = slices.reduce(function (sum, s) { return sum + s.value; }, 0);
        if (total <= 0) empty = true;

        page.setBodyDark(dark);
        page.setEmpty(empty);
        page.chart().setOption({
            backgroundColor: c.background,
            animation: false,
            color: ['#4351f5', '#f5a623'],
            title: { text: page.captions.title || '', left: 'center', top: 6,
                     textStyle: { color: c.text, fontSize: 13, fontWeight: 'normal' } },
            legend: { show: !empty, bottom: 6, textStyle: { color: c.text } },
            tooltip: { show: false },
            series: [{
                type: 'pie', radius: ['36%', '56%'], center: ['50%', '50%'],
                label: { show: !empty, color: c.text,
                         formatter: function (p) { return p.name + ' ' + (Math.round(p.percent * 10) / 10) + '%'; } },
                itemStyle: { borderColor: c.background, borderWidth: 2 },
                data: empty ? [] : slices
            }]
        }, true);
        window.__chartState.dark = dark;
        window.__chartState.drawn = { slices: slices, numbers: numbers };
        return 'ok';
    };
})();
