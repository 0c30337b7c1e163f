# Installs the Debian packages the build and the tests need, only when missing.
# Sourced by the scripts in this folder.
# openjdk-17-jdk-headless: javac, jar and the JVM of the Java bridge and its tests
# (/usr/lib/jvm/java-17-openjdk-amd64; the build names it, whatever other JDK is installed).
BRELMOX_PACKAGES=(cmake ninja-build g++ make pkg-config ccache googletest libgtest-dev
                  libbenchmark-dev locales python3-aiosmtpd openjdk-17-jdk-headless)

ensure_packages() {
    local missing=()
    local p
    for p in "${BRELMOX_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local sudo=""
        [ "$(id -u)" = 0 ] || sudo="sudo"
        echo "Installing: ${missing[*]}"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
    fi
    ensure_locales
}

# The tokenizer tests measure double-byte characters under Japanese locales.
ensure_locales() {
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo="sudo"
    if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.eucjp$'; then
        $sudo localedef -i ja_JP -f EUC-JP ja_JP.EUC-JP 2>/dev/null || true
    fi
    if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.sjis$'; then
        $sudo localedef -i ja_JP -f SHIFT_JIS ja_JP.SJIS 2>/dev/null || true
    fi
}

# True when clang++ can build a libFuzzer program (clang and its fuzzer runtime,
# Debian package libclang-rt-<version>-dev, are installed). The fuzz step of
# scripts/test.sh runs only then; it never installs clang.
have_libfuzzer() {
    command -v clang++ >/dev/null 2>&1 || return 1
    local dir
    dir=$(mktemp -d) || return 1
    printf '%s\n' 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) {' \
        '    return 0;' '}' >"$dir/probe.cpp"
    local ok=1
    clang++ -fsanitize=fuzzer,address "$dir/probe.cpp" -o "$dir/probe" >/dev/null 2>&1 && ok=0
    rm -rf "$dir"
    return $ok
}
