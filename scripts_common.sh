# Shared by play.sh and test.sh: installs what is missing from Debian's packages.
# One list for both: the window tests measure texts in the same faces the game
# draws them in, so a machine that has only ever run the tests has them too.
TALVAR_PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev googletest \
libbenchmark-dev qt6-base-dev libgl-dev fonts-dejavu-core fonts-liberation2 fonts-blankenburg libsodium-dev \
clang libclang-rt-14-dev"

talvar_install_missing() {
    local missing=()
    for p in $TALVAR_PACKAGES; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then return 0; fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}
