// The hosted form's service worker keeps the page's files, so that a page
// added to a tablet's home screen starts without the network. Only the
// hosted form links a manifest and has the worker beside it; the single
// file needs none, and from file: a browser registers none.
export function registerOffline() {
  if (!/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) return;
  if (document.querySelector('link[rel="manifest"]') === null) return;
  // After the load, so that the form is usable first.
  const register = () => navigator.serviceWorker.register('service-worker.js').catch(() => {});
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
