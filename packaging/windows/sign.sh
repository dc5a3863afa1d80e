#!/usr/bin/env bash
# Signs a Windows program or installer in place with Authenticode, for
# package.cmake: with the PKCS#12 certificate that GESCHENK_SIGN_PFX names,
# whose password is in the file GESCHENK_SIGN_PASSWORD_FILE (osslsigncode
# reads it there, so it is on no command line), and with a time stamp of the
# RFC 3161 server GESCHENK_SIGN_TIMESTAMP_URL where one is given. The
# signature's own time is SOURCE_DATE_EPOCH, as every other time in the
# packages: without a time-stamp server the same certificate signs the same
# file to the same bytes. URL, the publisher's homepage that the signature
# names, may be empty: the signature then names none.
# usage: packaging/windows/sign.sh FILE DESCRIPTION URL
set -euo pipefail
file=$1
description=$2
url=$3

if [[ -z ${GESCHENK_SIGN_PASSWORD_FILE:-} ]]; then
  echo "$0: GESCHENK_SIGN_PFX names a certificate, but GESCHENK_SIGN_PASSWORD_FILE names no file with its password" >&2
  exit 1
fi
homepage=()
if [[ -n $url ]]; then
  homepage=(-i "$url")
fi
timestamp=()
if [[ -n ${GESCHENK_SIGN_TIMESTAMP_URL:-} ]]; then
  timestamp=(-ts "$GESCHENK_SIGN_TIMESTAMP_URL")
fi
signed=$file.signed
rm -f "$signed"
osslsigncode sign -pkcs12 "$GESCHENK_SIGN_PFX" -readpass "$GESCHENK_SIGN_PASSWORD_FILE" -h sha256 \
  -n "$description" "${homepage[@]}" -time "$SOURCE_DATE_EPOCH" "${timestamp[@]}" -in "$file" -out "$signed" >/dev/null
mv "$signed" "$file"
echo "Signed $(basename "$file")"
