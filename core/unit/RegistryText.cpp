// Keywords, field cutter and escaping of the registry files.
#include "core/unit/RegistryText.h"

#include <climits>
#include <cstring>

namespace {

// One keyword of a registry field and its value; the tables below are scanned in order in both
// directions, so the first match wins.
struct Keyword {
    int value;
    const char *text;
};

constexpr Keyword kConnect[] = {{16, "RS"}, {17, "LAN"}, {112, "SCSI"}};
constexpr Keyword kModel[] = {{0, "VU350"}, {1, "ZI400"}, {2, "RE500"}, {3, "QV600"}, {4, "QV700"}};
constexpr Keyword kConf[] = {{0, "SINGLE"}, {1, "DUAL"}};
constexpr Keyword kAlert[] = {{0, "OFF"}, {1, "ON"}};

// Device keywords per model generation; generations 0 and 1 have none.
constexpr Keyword kDeviceRE500[] = {{0, "RE500"}, {1, "RE500L"}};
constexpr Keyword kDeviceQV600[] = {{0, "QV600"}, {1, "QV600H"}, {2, "QV600S"}};
constexpr Keyword kDeviceQV700[] = {{0, "QV700M"}, {1, "QV700H"}, {2, "QV700S"}, {4, "QV700XS"}};

template <size_t N>
const char *textOf(const Keyword (&table)[N], int value, const char *unknown) {
    for (const Keyword &k : table) {
        if (k.value == value)
            return k.text;
    }
    return unknown;
}

template <size_t N>
int valueOf(const Keyword (&table)[N], const char *text) {
    if (text == nullptr)
        return -1;
    for (const Keyword &k : table) {
        if (strcmp(k.text, text) == 0)
            return k.value;
    }
    return -1;
}

// One shared object: hasDevicetypeString compares pointers, so only this exact fallback counts as
// unknown.
const char *const kUnknownDevice = "???????";

}  // namespace

const char *connectString(int type) {
    return textOf(kConnect, type, "???");
}

const char *qvtypeString(int model) {
    return textOf(kModel, model, "?????");
}

// Models 0 and 1 have no device keywords and always get the fallback.
const char *devicetypeString(int model, int device) {
    switch (model) {
        case 2:
            return textOf(kDeviceRE500, device, kUnknownDevice);
        case 3:
            return textOf(kDeviceQV600, device, kUnknownDevice);
        case 4:
            return textOf(kDeviceQV700, device, kUnknownDevice);
        default:
            return kUnknownDevice;
    }
}

bool hasDevicetypeString(int model, int device) {
    return devicetypeString(model, device) != kUnknownDevice;
}

const char *confString(int conf) {
    return textOf(kConf, conf, "????");
}

const char *alertString(int alert) {
    return textOf(kAlert, alert, "?");
}

int connectValue(const char *text) {
    return valueOf(kConnect, text);
}

int qvtypeValue(const char *text) {
    return valueOf(kModel, text);
}

int addInfoQvtypeValue(const char *text) {
    int model = valueOf(kModel, text);
    // The additional-info reader takes only models 2 to 4, so "ZI400" (1) gives -1.
    return model >= 2 ? model : -1;
}

int devicetypeValue(int model, const char *text) {
    switch (model) {
        case 2:
            return valueOf(kDeviceRE500, text);
        case 3:
            return valueOf(kDeviceQV600, text);
        case 4:
            return valueOf(kDeviceQV700, text);
        default:
            return -1;
    }
}

int confValue(const char *text) {
    return valueOf(kConf, text);
}

int alertValue(const char *text) {
    return valueOf(kAlert, text);
}

// Example with n 8: at "  ab\;c  ;x" the field is "ab;c", *pos ends at "x" and the result is true.
bool cutRegistryField(const char **pos, char *dst, size_t n) {
    const char *p = *pos;
    while (*p == ' ')
        ++p;
    size_t len = 0;
    // len + 1 < n keeps one byte for the terminator. A longer field stops the loop on a character
    // other than ";" and fails below; e.g. n 3 at "abcd;" gives "ab" and false, with *pos at "c".
    while (*p != '\0' && *p != ';' && len + 1 < n) {
        if (p[0] == '\\' && p[1] == ';') {
            dst[len++] = ';';
            p += 2;
        } else {
            dst[len++] = *p++;
        }
    }
    while (len > 0 && dst[len - 1] == ' ')
        --len;
    dst[len] = '\0';
    while (*p == ' ')
        ++p;
    if (*p != ';' && *p != '\0') {
        *pos = p;
        return false;
    }
    if (*p == ';')
        ++p;
    *pos = p;
    return true;
}

void appendRegistryText(std::string &line, const char *text, size_t max) {
    size_t len = text != nullptr ? strnlen(text, max) : 0;
    for (size_t i = 0; i < len; ++i) {
        if (text[i] == ';')
            line += '\\';
        line += text[i];
    }
    if (len > 0 && text[len - 1] == '\\')
        line += ' ';
}

// v is checked after each digit, so it never exceeds 10 * INT_MAX + 9 and always fits a long long;
// "2147483648" fails at its last digit.
bool registryNumber(const char *text, int *value) {
    long long v = 0;
    for (const char *p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + (*p - '0');
        if (v > INT_MAX)
            return false;
    }
    *value = static_cast<int>(v);
    return true;
}
