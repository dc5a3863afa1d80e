// The application's title, which captions the error box, by the desktop's
// rule for its executable: the page's file name without anything from the
// first "." on, every letter after the first character in lower case, so
// that a renamed file gives its own title as a renamed program does.

// The name the page ships under, for an address that names no file.
const ShippedName = 'geschenk-simulation';

// The title for the page at `pathname` (location.pathname): its last
// segment, percent-decoded (as it stands where an escape is malformed).
export function applicationTitle(pathname) {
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
  // The first character may take two UTF-16 units.
  const first = String.fromCodePoint(name.codePointAt(0));
  return first + name.slice(first.length).toLowerCase();
}
