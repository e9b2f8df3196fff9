#!/usr/bin/env bash
# Signing as the release signs: a throw-away self-signed certificate, given
# as a PEM pair and as a password-protected PKCS#12 file, signs copies of a
# Windows build's programs through tools/sign.sh; osslsigncode verifies them
# against that certificate, removing the signature gives back the programs
# as built, and the signed programs still run under Wine.
# Without a certificate, sign.sh says "unsigned" and leaves a program as it is.
#   sign_test.sh BUILD_DIR WINE_STATE
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
state=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Mensurix test signer" \
    -addext extendedKeyUsage=codeSigning -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -passout pass:secret \
    -out "$work/cert.p12"

copy_programs() {
    mkdir -p "$1"
    cp "$build/MX.EXE" "$build/mensurix.exe" "$1/"
}

verifies() {
    osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1
}

# No certificate: nothing signed, and said so.
copy_programs "$work/unsigned"
words=$(env -u MX_SIGN_CERT "$root/tools/sign.sh" "$work/unsigned/MX.EXE")
[[ $words == *unsigned* ]] || fail "sign.sh without a certificate said: $words"
cmp -s "$build/MX.EXE" "$work/unsigned/MX.EXE" || fail "sign.sh changed MX.EXE without a certificate"
if verifies "$work/unsigned/MX.EXE"; then fail "an unsigned MX.EXE passed osslsigncode verify"; fi

# Signs copies in a folder of the form's name with the given settings, and
# verifies them.
sign_with() {
    local name=$1 folder="$work/$1" program
    shift
    copy_programs "$folder"
    env "$@" "$root/tools/sign.sh" "$folder/MX.EXE" "$folder/mensurix.exe" >/dev/null
    for program in MX.EXE mensurix.exe; do
        verifies "$folder/$program" || { cat "$work/verify.log" >&2; fail "$name: $program does not verify"; }
        if cmp -s "$build/$program" "$folder/$program"; then fail "$name: $program was not signed"; fi
        # Without its signature, the program is the reproducible one again.
        osslsigncode remove-signature -in "$folder/$program" -out "$work/removed" >/dev/null
        cmp -s "$build/$program" "$work/removed" || fail "$name: $program differs once unsigned"
        rm "$work/removed"
    done
    echo "$name: MX.EXE and mensurix.exe signed and verified"
}
sign_with pem MX_SIGN_CERT="$work/cert.pem" MX_SIGN_KEY="$work/key.pem"
sign_with pkcs12 MX_SIGN_CERT="$work/cert.p12" MX_SIGN_PASSWORD=secret

# The signed programs run: the window tests that start MX.EXE beside them,
# and the command line.
signed="$work/pkcs12"
cp "$build/ui_tests.exe" "$signed/"
"$root/tools/wine-run" "$state" "$signed/ui_tests.exe" \
    --gtest_filter='MainWindow.ListsEveryConversionWithItsRow:MainWindow.ConvertsTheSelectedRow' \
    || fail "the signed MX.EXE failed its window tests"
result=$("$root/tools/wine-run" "$state" "$signed/mensurix.exe" 12 inch to feet uk | tr -d '\r')
[ "$result" = 1 ] || fail "the signed mensurix.exe converted 12 inches to '$result' feet"
echo "The signed MX.EXE shows its window and converts; the signed mensurix.exe converts."
