// Shared by the editor and synonyms pages: where the rewriter service is, the
// network policy of the page, the one way to call the service, and the language
// of a text. Loaded first, before any other script of the page.
(function () {
    'use strict';

    // The service address arrives in the query (`?service=<base address>`): the
    // embedded engine listens on a free loopback port chosen at start, and a team
    // may point the app at a remote host, so no static policy can name it. The
    // page's own meta policy allows connections to http and https only; here a
    // second policy naming exactly the service origin (or nothing) is added before
    // any request. Policies only ever tighten, so together they allow the service
    // origin and nothing else, and no later script can widen that.
    function readService() {
        var raw = new URLSearchParams(window.location.search).get('service');
        if (raw === null || raw.trim() === '')
            return { base: '', origin: '', problem: 'noService' };
        var url;
        try {
            url = new URL(raw.trim());
        } catch (e) {
            return { base: '', origin: '', problem: 'noService' };
        }
        if ((url.protocol !== 'http:' && url.protocol !== 'https:') || url.username || url.password
            || url.search || url.hash)
            return { base: '', origin: '', problem: 'noService' };
        var path = url.pathname.replace(/\/+$/, '');
        return { base: url.origin + path, origin: url.origin, problem: '' };
    }

    var service = readService();
    var policy = document.createElement('meta');
    policy.httpEquiv = 'Content-Security-Policy';
    policy.content = 'connect-src ' + (service.origin ? service.origin : "'none'");
    document.head.appendChild(policy);

    var MAX_ANSWER_CHARS = 8 * 1024 * 1024;

    // POSTs `body` as JSON to `<service>/<path>` and settles with
    // { ok: true, data } for a 200 answer whose "code" is 200 and whose "data" is
    // an object, or { ok: false, kind, detail } where kind is one of noService,
    // unreachable, timeout, refused, tooLong, failed, garbage, aborted.
    function post(path, body, options) {
        options = options || {};
        if (!service.base)
            return Promise.resolve({ ok: false, kind: 'noService', detail: '' });
        var controller = new AbortController();
        var timedOut = false;
        var timer = setTimeout(function () {
            timedOut = true;
            controller.abort();
        }, options.timeoutMs || 60000);
        if (options.signal) {
            if (options.signal.aborted)
                controller.abort();
            else
                options.signal.addEventListener('abort', function () { controller.abort(); });
        }
        return fetch(service.base + '/' + path, {
            method: 'POST',
            headers: { 'Content-Type': 'application/json' },
            body: JSON.stringify(body),
            mode: 'cors',
            credentials: 'omit',
            cache: 'no-store',
            redirect: 'error',
            signal: controller.signal
        }).then(function (response) {
            return response.text().then(function (text) {
                return interpret(response.status, text);
            });
        }).catch(function () {
            if (timedOut)
                return { ok: false, kind: 'timeout', detail: '' };
            if (controller.signal.aborted)
                return { ok: false, kind: 'aborted', detail: '' };
            return { ok: false, kind: 'unreachable', detail: '' };
        }).finally(function () {
            clearTimeout(timer);
        });
    }

    function interpret(status, text) {
        if (status === 413)
            return { ok: false, kind: 'tooLong', detail: '' };
        if (text.length > MAX_ANSWER_CHARS)
            return { ok: false, kind: 'garbage', detail: '' };
        var answer = null;
        try {
            answer = JSON.parse(text);
        } catch (e) {
            answer = null;
        }
        var isObject = answer !== null && typeof answer === 'object' && !Array.isArray(answer);
        if (status === 400) {
            var message = isObject && typeof answer.message === 'string' ? answer.message : '';
            return { ok: false, kind: 'refused', detail: message.slice(0, 300) };
        }
        if (status !== 200)
            return { ok: false, kind: 'failed', detail: String(status) };
        if (!isObject || answer.code !== 200 || answer.data === null || typeof answer.data !== 'object'
            || Array.isArray(answer.data))
            return { ok: false, kind: 'garbage', detail: '' };
        return { ok: true, data: answer.data };
    }

    // Pairs of characters written differently in the two Chinese scripts (the
    // same position in both strings), frequent in marketing copy: enough to tell
    // the script of a word or a text apart.
    var SIMPLIFIED = '们这说国来时会为个对学还点么与开关经从发后现样实过种将进长场动产门问题区体书头东车见让业号话电随网际办应处欢导类传务万写览销买卖标广户价选乐语认热级优质费单绍员该给节计设证读谁调谈识营统维线练终织结绝习页顾颜风飞馆验鱼鸟龙剧厅厂历压双变叶吗听响团围图圆坏块声备复够夺奋奖妈孙宁宝宾寻层岁岛币带帮库庆张弹归录彻忆忧怀态总恋恶惊惯战扩扫报担拥择挥损换据乱争亏亚亲亿仅仓仪众伟伤伪侦侧侨债倾偿储儿党兰兴养兽册军农况冻净凉减凤击刘则刚创删别剂剑剥劝励劲劳势华协卫却厉厌厕县参叙叠叹吓吴园圣坚坛坝坟坠垒垦垫墙壮壳壶夸夹奥妆妇娱婴审宪宫宽寝寿尔尘尝尴屉届属屡屿岂岗岭峡帅师帐帜庄庐庙庞废弃弯强当径忏怜恒恼悦悬惧惨惩惭愤愿戏执扬扰抚抛抢护拟拢拦拨挂挚挡挣挤捞捡';
    var TRADITIONAL = '們這說國來時會為個對學還點麼與開關經從發後現樣實過種將進長場動產門問題區體書頭東車見讓業號話電隨網際辦應處歡導類傳務萬寫覽銷買賣標廣戶價選樂語認熱級優質費單紹員該給節計設證讀誰調談識營統維線練終織結絕習頁顧顏風飛館驗魚鳥龍劇廳廠歷壓雙變葉嗎聽響團圍圖圓壞塊聲備複夠奪奮獎媽孫寧寶賓尋層歲島幣帶幫庫慶張彈歸錄徹憶憂懷態總戀惡驚慣戰擴掃報擔擁擇揮損換據亂爭虧亞親億僅倉儀眾偉傷偽偵側僑債傾償儲兒黨蘭興養獸冊軍農況凍淨涼減鳳擊劉則剛創刪別劑劍剝勸勵勁勞勢華協衛卻厲厭廁縣參敘疊嘆嚇吳園聖堅壇壩墳墜壘墾墊牆壯殼壺誇夾奧妝婦娛嬰審憲宮寬寢壽爾塵嘗尷屜屆屬屢嶼豈崗嶺峽帥師帳幟莊廬廟龐廢棄彎強當徑懺憐恆惱悅懸懼慘懲慚憤願戲執揚擾撫拋搶護擬攏攔撥掛摯擋掙擠撈撿';

    function countIn(text, table) {
        var n = 0;
        for (var i = 0; i < text.length; ++i) {
            if (table.indexOf(text[i]) >= 0)
                ++n;
        }
        return n;
    }

    // "zh_chs" or "zh_cht" for a Chinese text: the script whose distinctive
    // characters it uses more; `fallback` when neither shows.
    function chineseScript(text, fallback) {
        var simplified = countIn(text, SIMPLIFIED);
        var traditional = countIn(text, TRADITIONAL);
        if (traditional > simplified)
            return 'zh_cht';
        if (simplified > traditional)
            return 'zh_chs';
        return fallback === 'zh_cht' ? 'zh_cht' : 'zh_chs';
    }

    function hanCount(text) {
        var m = text.match(/\p{Script=Han}/gu);
        return m ? m.length : 0;
    }

    function latinCount(text) {
        var m = text.match(/\p{Script=Latin}/gu);
        return m ? m.length : 0;
    }

    // The service language of a text: "en" when it has no Han characters or
    // clearly more Latin letters than Han characters (a Chinese word is worth
    // about three letters), else its Chinese script.
    function languageOf(text, chineseFallback) {
        var han = hanCount(text);
        if (han === 0 || latinCount(text) > han * 3)
            return 'en';
        return chineseScript(text, chineseFallback);
    }

    window.QuorvaneService = {
        base: service.base,
        origin: service.origin,
        problem: service.problem,
        post: post,
        languageOf: languageOf,
        chineseScript: chineseScript,
        hanCount: hanCount
    };
})();
