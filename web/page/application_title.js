// The application's title, which captions the error box, by the desktop's
// rule for its executable: the page's file name without anything from the
// first "." on, every letter after the first character in lower case, so
// that a renamed file gives its own title as a renamed program does. The
// hosted form declares its name instead, as its file is a server's
// index.html (`<meta name="application-name">`, make_hosted.py).

// The name the page ships under, for an address that names no file.
const ShippedName = 'geschenk-simulation';

function declaredName() {
  return globalThis.document?.querySelector('meta[name="application-name"]')?.content;
}

// The title for the page at `pathname` (location.pathname): the declared
// name where there is one, else the address's last segment, percent-decoded
// (as it stands where an escape is malformed).
export function applicationTitle(pathname, declared = declaredName()) {
  if (declared) return declared;
  const segment = pathname.slice(pathname.lastIndexOf('/') + 1);
  if (segment === '') return ShippedName;
  let fileName = segment;
  try {
    fileName = decodeURIComponent(segment);
  } catch {
    // A malformed escape: the segment as it stands.
  }
  const name = fileName.split('.')[0];
  if (name === '') return name;
  // The first character may take two UTF-16 units. Each later one is
  // lower-cased on its own, as on the desktop: a word's last capital sigma
  // stays σ, where the word's toLowerCase() would give ς.
  const [first, ...rest] = name;
  return first + rest.map((character) => character.toLowerCase()).join('');
}
