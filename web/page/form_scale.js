// The form's size on the screen. It keeps its stored geometry, but where the
// browser draws text larger than the page asks (a minimum font size, a zoom
// of the text alone) the geometry grows with it, so that every control
// holds its text and none runs into another; and where the screen is
// narrower than the form, the browser shows the form whole, smaller.

// Grows the geometry by the growth of the window's font as drawn: it is the
// form's smallest text, which a minimum font size enlarges most.
function growText(form, probe) {
  const asked = parseFloat(getComputedStyle(form).getPropertyValue('--window-font-size'));
  const drawn = probe.getBoundingClientRect().height / 10;
  // To a hundredth, so that a text drawn at its size leaves the geometry be.
  const growth = Math.max(1, Math.round((drawn / asked) * 100) / 100);
  form.style.setProperty('--growth', String(growth));
  form.classList.toggle('text-grown', growth > 1);
}

// Attaches the rules to `form`, at once and again whenever the text's size
// or the screen's orientation changes.
export function attachFormScale(form) {
  const probe = document.createElement('span');
  probe.className = 'text-probe';
  probe.setAttribute('aria-hidden', 'true');
  probe.textContent = '0';
  form.append(probe);

  // A browser on a tablet or a phone lays the page out as wide as its screen
  // (the page's viewport, as written); where that is narrower than the form,
  // it is told to lay it out as wide as the form and to show it whole, so
  // that nothing is cut off and no focus pans the view. Pinch zoom stays the
  // user's. Browsers on computers ignore the viewport, and their window
  // scrolls as the desktop's does.
  const viewport = document.querySelector('meta[name="viewport"]');
  const asWide = viewport.content;
  let screenWidth = null;
  const fit = () => {
    const width = form.offsetWidth;
    // A page laid out nowhere yet (a frame not shown) has no width to fit.
    const narrower = screenWidth > 0 && screenWidth < width;
    const content = narrower ? `width=${width}, initial-scale=${screenWidth / width}` : asWide;
    // Written only where it changes: each writing sets the zoom anew.
    if (viewport.content !== content) viewport.content = content;
  };
  const measureScreen = () => {
    viewport.content = asWide;
    screenWidth = document.documentElement.clientWidth;
    fit();
  };

  growText(form, probe);
  measureScreen();
  new ResizeObserver(() => {
    growText(form, probe);
    fit();
  }).observe(probe);
  matchMedia('(orientation: portrait)').addEventListener('change', measureScreen);
}
