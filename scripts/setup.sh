# Shared set-up of ./run, ./test and ./bench: install missing Debian packages, configure, build.
# Sourced, not run; expects ROOT to be the repository's top folder.

# rk350_missing_packages LIST: the packages of LIST (a file beside this folder) not installed.
rk350_missing_packages() {
    local pkg missing=()
    while read -r pkg; do
        pkg=${pkg%%#*}
        pkg=${pkg//[[:space:]]/}
        [ -z "$pkg" ] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done < "$ROOT/$1"
    [ ${#missing[@]} -gt 0 ] && printf '%s\n' "${missing[@]}"
    return 0
}

# rk350_install_packages [LIST]: installs what LIST (default debian-packages.txt) names and misses.
rk350_install_packages() {
    local missing
    mapfile -t missing < <(rk350_missing_packages "${1:-debian-packages.txt}")
    [ ${#missing[@]} -eq 0 ] && return 0
    local apt=(apt-get)
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
            apt=(sudo apt-get)
        else
            echo "Missing Debian packages. Install them with:" >&2
            echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
            return 1
        fi
    fi
    echo "Installing: ${missing[*]}" >&2
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" update -qq >&2 || return 1
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# How many jobs a build and a test run use: RK350_JOBS when set (several builds side by side),
# else every core.
rk350_jobs() {
    echo "${RK350_JOBS:-$(nproc)}"
}

# rk350_build BUILD_DIR [extra cmake arguments...]
rk350_build() {
    local dir=$1
    shift
    mkdir -p "$dir"
    local werror=OFF
    [ -n "${CI:-}" ] && werror=ON
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DRK350_WERROR=$werror "$@" >"$dir/configure.log" 2>&1 \
        || { cat "$dir/configure.log" >&2; return 1; }
    cmake --build "$dir" --parallel "$(rk350_jobs)"
}

# Whether clang can build a libFuzzer target here (the compiler and its fuzzer runtime).
rk350_fuzzer_toolchain() {
    local probe
    command -v clang++ >/dev/null || return 1
    probe=$(mktemp -d)
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
        >"$probe/probe.cpp"
    clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1
    local status=$?
    rm -rf "$probe"
    return $status
}
