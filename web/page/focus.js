// The form's keyboard as on the desktop: Tab and Shift+Tab cycle through the
// tab order, which differs from the order of the elements (their order of
// creation); an edit that the keyboard brings the focus to selects its text,
// a click into it does not; Enter and Space click a focused button only
// without Shift, Ctrl or Alt, and Escape clicks nothing; the arrow keys on a
// button move the focus in tab order; Tab leaves the memo.

function isEdit(element) {
  return element instanceof HTMLInputElement;
}

// Gives `element` the focus as the keyboard does.
export function focusByKeyboard(element) {
  element.focus();
  if (isEdit(element)) element.select();
}

function withModifier(event) {
  return event.shiftKey || event.ctrlKey || event.altKey;
}

// Installs the keys on `document` for the controls in `tabOrder`, whose
// buttons click through `click(button)`.
export function attachFocusRules(document, tabOrder, click) {
  const move = (from, forward) => {
    const at = tabOrder.indexOf(from);
    const next = at < 0 ? (forward ? 0 : tabOrder.length - 1)
                        : (at + (forward ? 1 : tabOrder.length - 1)) % tabOrder.length;
    focusByKeyboard(tabOrder[next]);
  };
  // A Space held on a button clicks when it is let go, as on the desktop.
  let spaceOn = null;

  document.addEventListener('keydown', (event) => {
    // The element the key was pressed on, which may have handed the focus
    // on already (a box that closes gives it back).
    const { target } = event;
    // Keys in a box over the form are the box's.
    if (target !== document.body && !tabOrder.includes(target)) return;
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      move(target, !event.shiftKey);
      return;
    }
    if (!(target instanceof HTMLButtonElement) || !tabOrder.includes(target)) return;
    switch (event.key) {
      case 'Enter':
        event.preventDefault();
        if (!withModifier(event)) click(target);
        break;
      case ' ':
        event.preventDefault();
        spaceOn = withModifier(event) ? null : target;
        break;
      case 'ArrowLeft':
      case 'ArrowUp':
      case 'ArrowRight':
      case 'ArrowDown':
        if (event.altKey) return;
        event.preventDefault();
        move(target, event.key === 'ArrowRight' || event.key === 'ArrowDown');
        break;
      case 'Escape':
        event.preventDefault();
        break;
      default:
        break;
    }
  });
  document.addEventListener('keyup', (event) => {
    const { target } = event;
    if (event.key !== ' ' || !(target instanceof HTMLButtonElement) || !tabOrder.includes(target)) return;
    event.preventDefault();
    const held = spaceOn;
    spaceOn = null;
    if (held === target && target === document.activeElement) click(target);
  });
  // A label takes no focus and gives none to its edit, and a click beside
  // the controls leaves the focus where it is.
  for (const label of document.querySelectorAll('label')) {
    label.addEventListener('click', (event) => event.preventDefault());
  }
  document.addEventListener('mousedown', (event) => {
    const { target } = event;
    if (target instanceof Element && target.closest('dialog') !== null) return;
    if (!tabOrder.some((control) => control.contains(target))) event.preventDefault();
  });
}
