/* unit_info: registers a disk array under a name, lists the registry and shows
 * what the array reported about itself, then changes and removes the
 * registration again (unless --keep).
 *
 *   unit_info [--model RE500|QV600|QV700] [--keep] NAME CTL0 [CTL1]
 *
 * CTL0 and CTL1 are the host names or IPv4 addresses of the array's
 * controllers (one for a single-controller array). BRELMOX_HOME names the
 * directory that holds the registry, "lanconf.inf" and the logs. Exits 0 when
 * every call succeeded. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <brelmox/brelmox.h>

static const char *model_name(int qv_type) {
    static const char *const names[] = {"VU350", "ZI400", "RE500", "QV600", "QV700"};
    return qv_type >= 0 && qv_type <= 4 ? names[qv_type] : "unknown model";
}

/* The variant name as the registry writes it (device types 0, 1, 2, 4). */
static const char *variant_name(int qv_type, int device_type) {
    static const char *const names[3][5] = {
        {"RE500", "RE500L", "?", "?", "?"},
        {"QV600", "QV600H", "QV600S", "?", "QV600AT"},
        {"QV700M", "QV700H", "QV700S", "?", "QV700XS"},
    };
    if (qv_type < QV_TYPE_RE500 || qv_type > QV_TYPE_QV700 || device_type < 0 || device_type > 4) {
        return "?";
    }
    return names[qv_type - QV_TYPE_RE500][device_type];
}

static const char *connect_name(int connect_type) {
    return connect_type == QV_CONNECT_LAN      ? "LAN"
           : connect_type == QV_CONNECT_RS232C ? "RS-232C"
           : connect_type == QV_CONNECT_SCSI   ? "SCSI"
                                               : "?";
}

static const char *port_kind_text(int kind) {
    switch (kind) {
        case QV_PORTKIND_CURRENT:
            return "reached at its current IP address";
        case QV_PORTKIND_OTHER:
            return "reached at another address or line";
        case QV_PORTKIND_NO_HOST:
            return "no host registered, or it does not resolve";
        case QV_PORTKIND_NO_CTL:
            return "not present (single controller)";
        default:
            return "?";
    }
}

/* Prints a failed call and gives its code. */
static int check(const char *call, int rc) {
    if (rc != 0) {
        fprintf(stderr, "unit_info: %s failed with 0x%X (%d)\n", call, (unsigned)rc, rc);
    }
    return rc;
}

static int list_registry(void) {
    int count = 0;
    if (check("QV_GetUnitCount", QV_GetUnitCount(&count)) != 0) {
        return 1;
    }
    printf("Registry: %d array%s\n", count, count == 1 ? "" : "s");
    if (count == 0) {
        return 0;
    }
    UnitParam *list = calloc((size_t)count, sizeof *list);
    if (list == NULL) {
        fprintf(stderr, "unit_info: out of memory\n");
        return 1;
    }
    int rc = check("QV_GetUnitParamTable", QV_GetUnitParamTable(count, list));
    for (int i = 0; rc == 0 && i < count; ++i) {
        const UnitParam *p = &list[i];
        printf("  %-16s group %-8s %-7s %-6s %s%s%s\n", p->unit_name,
               p->group_name[0] != '\0' ? p->group_name : "-",
               variant_name(p->qv_type, (unsigned char)p->device_type),
               p->unit_conf == 1 ? "dual" : "single", p->ctl0, p->ctl1[0] != '\0' ? ", " : "",
               p->ctl1);
    }
    free(list);
    return rc != 0;
}

static int show_array(const char *name) {
    UnitParam p;
    if (check("QV_GetUnitParam", QV_GetUnitParam(name, &p)) != 0) {
        return 1;
    }
    printf("Array \"%s\"\n", p.unit_name);
    printf("  Model            %s (generation %s)\n",
           variant_name(p.qv_type, (unsigned char)p.device_type), model_name(p.qv_type));
    printf("  Serial number    %s\n", p.serial[0] != '\0' ? p.serial : "(not reported)");
    printf("  Configuration    %s\n", p.unit_conf == 1 ? "dual controller" : "single controller");
    printf("  Connection       %s\n", connect_name(p.connect_type));
    printf("  Alert            %s\n", p.alert == 1 ? "on" : "off");

    /* Contacts the array: the controller selection checks it again. */
    CTLPortKind kind;
    if (check("QV_GetUnitCTLPortKind", QV_GetUnitCTLPortKind(name, NULL, &kind)) != 0) {
        return 1;
    }
    printf("  Controller 0     %-16s %s\n", p.ctl0[0] != '\0' ? p.ctl0 : "-",
           port_kind_text(kind.portkind_ctl0));
    printf("  Controller 1     %-16s %s\n", p.ctl1[0] != '\0' ? p.ctl1 : "-",
           port_kind_text(kind.portkind_ctl1));
    return 0;
}

static void usage(void) {
    fprintf(stderr, "usage: unit_info [--model RE500|QV600|QV700] [--keep] NAME CTL0 [CTL1]\n");
}

int main(int argc, char **argv) {
    int qv_type = QV_TYPE_QV700;
    int keep = 0;
    int i = 1;
    for (; i < argc && strncmp(argv[i], "--", 2) == 0; ++i) {
        if (strcmp(argv[i], "--keep") == 0) {
            keep = 1;
        } else if (strcmp(argv[i], "--model") == 0 && i + 1 < argc) {
            const char *m = argv[++i];
            qv_type = strcmp(m, "RE500") == 0   ? QV_TYPE_RE500
                      : strcmp(m, "QV600") == 0 ? QV_TYPE_QV600
                      : strcmp(m, "QV700") == 0 ? QV_TYPE_QV700
                                                : -1;
            if (qv_type < 0) {
                usage();
                return 2;
            }
        } else {
            usage();
            return 2;
        }
    }
    if (argc - i < 2 || argc - i > 3) {
        usage();
        return 2;
    }
    const char *name = argv[i];
    const char *ctl0 = argv[i + 1];
    const char *ctl1 = argc - i == 3 ? argv[i + 2] : "";

    char rev[16] = "", irev[32] = "", copyright[128] = "";
    if (QV_APIRevision(rev, irev, copyright) == 0) {
        printf("libbrelmox API %s (build %s)\n\n", rev, irev);
    }

    /* The record names the array; the library fills in the variant and the
     * serial number from what the array reports. */
    UnitParam p;
    memset(&p, 0, sizeof p);
    snprintf(p.unit_name, sizeof p.unit_name, "%s", name);
    p.connect_type = QV_CONNECT_LAN;
    p.qv_type = (char)qv_type;
    p.device_type = (char)QV_DEVICE_NONE;
    p.unit_conf = ctl1[0] != '\0' ? 1 : 0;
    p.alert = 1;
    snprintf(p.ctl0, sizeof p.ctl0, "%s", ctl0);
    snprintf(p.ctl1, sizeof p.ctl1, "%s", ctl1);
    printf("Registering \"%s\" (%s, %s) ...\n", name, model_name(qv_type),
           p.unit_conf == 1 ? "dual" : "single");
    if (check("QV_UnitAdd", QV_UnitAdd(&p)) != 0) {
        return 1;
    }
    printf("\n");
    if (show_array(name) != 0) {
        return 1;
    }
    printf("\n");
    if (list_registry() != 0) {
        return 1;
    }
    if (keep) {
        return 0;
    }

    /* A change that leaves the connection alone keeps what the array reported. */
    UnitParam changed = p;
    snprintf(changed.group_name, sizeof changed.group_name, "%s", "demo");
    changed.alert = 0;
    printf("\nMoving \"%s\" into group \"demo\", alert off ...\n", name);
    if (check("QV_UnitChange", QV_UnitChange(name, &changed)) != 0 || list_registry() != 0) {
        return 1;
    }
    printf("\nRemoving \"%s\" ...\n", name);
    if (check("QV_UnitDelete", QV_UnitDelete(name)) != 0 || list_registry() != 0) {
        return 1;
    }
    return 0;
}
