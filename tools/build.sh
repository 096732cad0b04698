# What ./run and ./check share. Sourced with the checkout as the current folder.
# ZENTHO_BUILD moves the build folders elsewhere; ZENTHO_JOBS limits the parallel jobs.

builds=${ZENTHO_BUILD:-$PWD/build}
jobs=${ZENTHO_JOBS:-$(nproc)}

install_packages() {
    local wanted missing=() as_root=()
    mapfile -t wanted < <(grep -E '^[a-z0-9]' packages.txt)
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian, so nothing is installed for you. You need the equivalents of: ${wanted[*]}" >&2
        return
    fi
    for package in "${wanted[@]}"; do
        dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    if ((EUID != 0)); then
        command -v sudo >/dev/null || { echo "Install these packages as root, then try again." >&2; exit 1; }
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure PRESET
configure() {
    cmake --preset "$1" -B "$builds/$1" --log-level=WARNING >/dev/null
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    configure "$preset"
    cmake --build "$builds/$preset" -j "$jobs" --target "${@:-all}"
}
