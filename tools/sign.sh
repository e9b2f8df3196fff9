#!/usr/bin/env bash
# Signs Windows programs in place with Authenticode (SHA-256, osslsigncode),
# by the certificate and key that the environment names:
#   MX_SIGN_CERT       a PKCS#12 file holding the certificate and its key,
#                      or, with MX_SIGN_KEY, a PEM certificate (chain)
#   MX_SIGN_KEY        the PEM private key of that certificate
#   MX_SIGN_PASSWORD   the password of the PKCS#12 file or of the key, if any
#   MX_SIGN_TIMESTAMP  the address of an RFC 3161 timestamp server, if any:
#                      the signature then stays valid after the certificate
#                      expires
# Without MX_SIGN_CERT it signs nothing, says so, and succeeds.
#   sign.sh PROGRAM...
set -euo pipefail
if [ -z "${MX_SIGN_CERT:-}" ]; then
    echo "sign.sh: unsigned (MX_SIGN_CERT names no certificate): $*"
    exit 0
fi

if [ -n "${MX_SIGN_KEY:-}" ]; then
    credentials=(-certs "$MX_SIGN_CERT" -key "$MX_SIGN_KEY")
else
    credentials=(-pkcs12 "$MX_SIGN_CERT")
fi
# The password goes through a pipe, not the command line, which others see.
if [ -n "${MX_SIGN_PASSWORD:-}" ]; then
    credentials+=(-readpass /dev/stdin)
fi
timestamp=()
if [ -n "${MX_SIGN_TIMESTAMP:-}" ]; then
    timestamp=(-ts "$MX_SIGN_TIMESTAMP")
fi

for program in "$@"; do
    signed="$program.signed"
    printf '%s' "${MX_SIGN_PASSWORD:-}" | osslsigncode sign "${credentials[@]}" -h sha256 \
        -n Mensurix "${timestamp[@]}" -in "$program" -out "$signed" >/dev/null
    chmod --reference="$program" "$signed"
    mv "$signed" "$program"
    echo "sign.sh: signed $program"
done
