// The page's first script, written for any browser (ES5, no build step): what the page needs
// and a browser older than those it supports may lack. Missing something, the page says what
// and what the student can do, and the window stays hidden (as the page writes it), so that
// nothing takes input the page could not run; the page's script then starts nothing. Given
// here for the scripts after it: globalThis, where the browser lacks it alone.
(function () {
    'use strict';
    if (!('globalThis' in window)) {
        window.globalThis = window;
    }
    var avviso = document.getElementById('Avviso');
    var fileMancanti = avviso.textContent;
    var consiglio =
        'aprire Bilurna con un altro browser aggiornato del dispositivo, o usare il programma ' +
        'Bilurna per computer.';
    function Avvisa(testo) {
        avviso.textContent = testo;
        avviso.className = '';
    }

    // WebAssembly is not among them: where it is off, the page runs the module built to
    // JavaScript.
    var mancanti = [];
    // The newest of the language the page's script is written in, as these browsers have it.
    if (
        typeof Promise !== 'function' ||
        typeof Promise.prototype['finally'] !== 'function' ||
        typeof Object.entries !== 'function' ||
        typeof TextEncoder !== 'function' ||
        typeof requestAnimationFrame !== 'function'
    ) {
        mancanti.push('JavaScript recente');
    }
    if (!window.CSS || typeof CSS.supports !== 'function' || !CSS.supports('--a', '0')) {
        mancanti.push('le variabili CSS');
    }
    if (mancanti.length > 0) {
        window.BilurnaSenzaRequisiti = true;
        var elenco = mancanti.length === 1 ? mancanti[0] :
            mancanti.slice(0, -1).join(', ') + ' e ' + mancanti[mancanti.length - 1];
        // The verb agrees with what is missing: "le variabili CSS" alone is plural too.
        var plurale = mancanti.length > 1 || mancanti[0] === 'le variabili CSS';
        Avvisa('Questo browser è troppo vecchio per Bilurna (gli ' +
               (plurale ? 'mancano ' : 'manca ') + elenco + '): ' + consiglio);
        return;
    }

    // Should the page's script not load, or stop before its end (a browser that cannot read it),
    // the page says so once it has loaded, instead of staying blank.
    var fileNonCaricato = false;
    window.addEventListener('error', function (evento) {
        if (evento.target && evento.target.tagName === 'SCRIPT') {
            fileNonCaricato = true;
        }
    }, true);
    window.addEventListener('load', function () {
        if (window.BilurnaPagina !== true) {
            Avvisa(fileNonCaricato ? fileMancanti :
                'Questo browser non riesce ad avviare Bilurna: ' + consiglio);
        }
    });
})();
