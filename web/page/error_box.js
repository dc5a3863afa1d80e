// The error box: a modal dialog with the application's title as its caption,
// the stop icon, the message as the core's box rules show it and one OK
// button. The message may quote whatever the user typed, so it reaches the
// page only as text, never as markup.

import { graphemeBoundaries } from './graphemes.js';

const SvgNamespace = 'http://www.w3.org/2000/svg';
const Separator = '---------------------------\n';
let boxes = 0;

function svgElement(name, attributes) {
  const element = document.createElementNS(SvgNamespace, name);
  for (const [attribute, value] of Object.entries(attributes)) element.setAttribute(attribute, value);
  return element;
}

// A red disc with a white cross, as the system's stop icon.
function stopIcon() {
  const icon = svgElement('svg', { viewBox: '0 0 32 32', width: '32', height: '32', class: 'error-box-icon',
    role: 'img', 'aria-label': 'Fehlersymbol' });
  icon.append(svgElement('circle', { cx: '16', cy: '16', r: '15', fill: '#d32f2f', stroke: '#8e1b1b' }),
    svgElement('path', { d: 'M10 10 22 22 M22 10 10 22', stroke: '#fff', 'stroke-width': '3.5',
      'stroke-linecap': 'round' }));
  return icon;
}

// The box's text, with each code such as "<U+202E>" kept whole. A run too
// wide for the box wraps between its characters (the CSS's overflow-wrap),
// where the core gives its break chances; the core makes each code a piece
// of its own between two chances, and a user's character is never that long.
const Code = /^<U\+[0-9A-F]{4,6}>$/;

function messageNodes(text, breakChances) {
  const nodes = [];
  let plain = '';
  let start = 0;
  for (const end of [...breakChances, text.length]) {
    if (end <= start) continue;
    const piece = text.slice(start, end);
    start = end;
    if (!Code.test(piece)) {
      plain += piece;
      continue;
    }
    if (plain) nodes.push(document.createTextNode(plain));
    plain = '';
    const code = document.createElement('span');
    code.className = 'error-box-code';
    code.textContent = piece;
    nodes.push(code);
  }
  if (plain) nodes.push(document.createTextNode(plain));
  return nodes;
}

export function createErrorBox(core, title) {
  return {
    // Shows `message` and resolves once the box is closed and the focus is
    // back where it was.
    show(message) {
      const id = `error-box-${++boxes}`;
      const boundaries = graphemeBoundaries(message);
      const hadFocus = document.activeElement;

      const dialog = document.createElement('dialog');
      dialog.className = 'error-box';
      dialog.setAttribute('role', 'alertdialog');
      dialog.setAttribute('aria-labelledby', `${id}-caption`);
      dialog.setAttribute('aria-describedby', `${id}-spoken`);

      const caption = document.createElement('div');
      caption.className = 'error-box-caption';
      caption.id = `${id}-caption`;
      caption.textContent = title;

      // Seen, but not read: a screen reader reads the description, the text
      // without the marks that isolate the quote.
      const text = document.createElement('p');
      text.className = 'error-box-message';
      text.setAttribute('aria-hidden', 'true');
      const description = document.createElement('p');
      description.className = 'spoken-only';
      description.id = `${id}-spoken`;
      let spoken = '';
      const showText = (budget) => {
        const shown = core.errorBoxText(message, boundaries, budget);
        text.replaceChildren(...messageNodes(shown.text, shown.breakChances));
        spoken = core.errorBoxSpokenText(shown.text);
        description.textContent = spoken;
      };
      showText(core.errorBoxTextBudget);

      const body = document.createElement('div');
      body.className = 'error-box-body';
      body.append(stopIcon(), text, description);

      const ok = document.createElement('button');
      ok.type = 'button';
      ok.className = 'error-box-ok';
      ok.textContent = 'OK';
      const buttons = document.createElement('div');
      buttons.className = 'error-box-buttons';
      buttons.append(ok);

      dialog.append(caption, body, buttons);

      return new Promise((resolve) => {
        let open = true;
        let spaceDown = false;
        // The page behind the box, made inert for the pointer, the keys and
        // assistive technology alike while it shows (a modal dialog does
        // that by itself, but not in every engine for screen readers).
        let behind = [];
        const close = () => {
          if (!open) return;
          open = false;
          document.removeEventListener('copy', copy, true);
          dialog.close();
          dialog.remove();
          for (const element of behind) element.inert = false;
          if (hadFocus instanceof HTMLElement && hadFocus.isConnected) hadFocus.focus({ preventScroll: true });
          resolve();
        };
        // Ctrl+C copies the box as the desktop's does: the title, the text
        // as read and the button between dashed lines.
        const copy = (event) => {
          event.preventDefault();
          event.stopImmediatePropagation();
          event.clipboardData.setData('text/plain',
            `${Separator}${title}\n${Separator}${spoken}\n${Separator}OK   \n${Separator}`);
        };
        ok.addEventListener('click', close);
        // Escape closes it at once, however often it is pressed.
        dialog.addEventListener('cancel', (event) => {
          event.preventDefault();
          close();
        });
        dialog.addEventListener('close', close);
        dialog.addEventListener('keydown', (event) => {
          const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
          if (plain && event.key === 'Enter') {
            event.preventDefault();
            close();
          } else if (plain && event.key === ' ') {
            event.preventDefault();  // Space clicks when it is let go, as on a button
            spaceDown = true;
          } else if (plain && event.key === 'Tab') {
            event.preventDefault();  // the one button keeps the focus
          } else if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'c') {
            event.preventDefault();
            document.execCommand('copy');
          }
        });
        dialog.addEventListener('keyup', (event) => {
          if (event.key === ' ' && spaceDown) close();
        });
        document.addEventListener('copy', copy, true);
        document.body.append(dialog);
        dialog.showModal();
        behind = [...document.body.children].filter((element) => element !== dialog && !element.inert);
        for (const element of behind) element.inert = true;
        // Where the box would be higher than the screen, its message is
        // shortened further, as far as it can be.
        for (let budget = core.shorterErrorBoxTextBudget(core.errorBoxTextBudget);
          dialog.scrollHeight > dialog.clientHeight && budget !== 0; budget = core.shorterErrorBoxTextBudget(budget)) {
          showText(budget);
        }
        ok.focus();
      });
    },
  };
}
