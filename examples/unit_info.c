/* unit_info: registers a disk array under a name, lists the registry and shows
 * what the array reported about itself, then changes and removes the
 * registration again (unless --keep). On the way it shows the array's unit
 * information (model, revisions, limits) and its condition (controllers,
 * cache, power, fans, batteries, loops, ports, drive units). With --files DIR
 * it also shows the RAID groups and LUs, takes two performance snapshots a
 * few seconds apart and writes the text performance report from them, and
 * exports the configuration list, both files into DIR (QV700 family).
 *
 *   unit_info [--model RE500|QV600|QV700] [--keep] [--files DIR] NAME CTL0 [CTL1]
 *
 * CTL0 and CTL1 are the host names or IPv4 addresses of the array's
 * controllers (one for a single-controller array). BRELMOX_HOME names the
 * directory that holds the registry, "lanconf.inf" and the logs. Exits 0 when
 * every call succeeded. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <brelmox/brelmox.h>

/* The type code indexes the table directly, so codes 0 to 4 map to the five entries in order. Any
   other code, negative included, gives the fallback text instead of reading past the table. */
static const char *model_name(int qv_type) {
    static const char *const names[] = {"VU350", "ZI400", "RE500", "QV600", "QV700"};
    return qv_type >= 0 && qv_type <= 4 ? names[qv_type] : "unknown model";
}

/* The variant name as the registry writes it (device types 0, 1, 2, 4). */
static const char *variant_name(int qv_type, int device_type) {
    /* Rows start at QV_TYPE_RE500, hence the subtraction below, and columns are device types;
       column 3 holds "?" in every row. Example: QV_TYPE_QV600 with device type 4 reads row 1,
       column 4. */
    static const char *const names[3][5] = {
        {"RE500", "RE500L", "?", "?", "?"},
        {"QV600", "QV600H", "QV600S", "?", "QV600AT"},
        {"QV700M", "QV700H", "QV700S", "?", "QV700XS"},
    };
    /* Both codes are range-checked before indexing, so a negative or oversized value gives "?"
       rather than a read outside the 3 x 5 table. */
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
    /* Success prints nothing. A failure prints rc as unsigned hex and as signed decimal, so a
       negative code is readable either way. The code is returned unchanged, so callers can log and
       test in one expression. */
    if (rc != 0) {
        fprintf(stderr, "unit_info: %s failed with 0x%X (%d)\n", call, (unsigned)rc, rc);
    }
    return rc;
}

static int list_registry(void) {
    int count = 0;
    /* A failed count ends the listing with 1. A count of zero returns before any allocation, so
       calloc never gets a zero size. */
    if (check("QV_GetUnitCount", QV_GetUnitCount(&count)) != 0) {
        return 1;
    }
    printf("Registry: %d array%s\n", count, count == 1 ? "" : "s");
    if (count == 0) {
        return 0;
    }
    /* One zeroed record per registered array; the table call below fills count entries. */
    UnitParam *list = calloc((size_t)count, sizeof *list);
    if (list == NULL) {
        fprintf(stderr, "unit_info: out of memory\n");
        return 1;
    }
    /* When the table call fails, the loop's rc test skips every row, but the buffer is still freed
       below. */
    int rc = check("QV_GetUnitParamTable", QV_GetUnitParamTable(count, list));
    for (int i = 0; rc == 0 && i < count; ++i) {
        const UnitParam *p = &list[i];
        /* An empty group prints as "-". The comma before ctl1 appears only when ctl1 is set, so a
           dual array shows "host0, host1" and a single one just "host0". */
        printf("  %-16s group %-8s %-7s %-6s %s%s%s\n", p->unit_name,
               p->group_name[0] != '\0' ? p->group_name : "-",
               variant_name(p->qv_type, (unsigned char)p->device_type),
               p->unit_conf == 1 ? "dual" : "single", p->ctl0, p->ctl1[0] != '\0' ? ", " : "",
               p->ctl1);
    }
    free(list);
    /* Turns the library code into the 0 or 1 status that main tests. */
    return rc != 0;
}

static int show_array(const char *name) {
    UnitParam p;
    /* Reads only the registry record; the port-kind query below is the step that contacts the
       array. */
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
    /* When this fails, show_array returns 1 after the registry fields have already been printed. */
    if (check("QV_GetUnitCTLPortKind", QV_GetUnitCTLPortKind(name, NULL, &kind)) != 0) {
        return 1;
    }
    /* An empty host field prints as "-". The port-kind text is printed either way, from the kind
       the library reports for that controller. */
    printf("  Controller 0     %-16s %s\n", p.ctl0[0] != '\0' ? p.ctl0 : "-",
           port_kind_text(kind.portkind_ctl0));
    printf("  Controller 1     %-16s %s\n", p.ctl1[0] != '\0' ? p.ctl1 : "-",
           port_kind_text(kind.portkind_ctl1));
    return 0;
}

/* ---- What the array reports about itself ---- */

/* "N installed, all normal" (or how many are in alarm) for a table of
 * parts-status codes: 0 not installed, 2 normal, 3 alarm, 0xFF not reported. */
static void parts_line(const char *label, const char *codes, int n) {
    /* Only codes 2 and 3 count as installed, so 0 and 0xFF entries are ignored. Example: codes {2,
       2, 3, 0, 0xFF} print "3 installed: 2 normal, 1 ALARM". */
    int normal = 0, alarm = 0;
    for (int i = 0; i < n; ++i) {
        unsigned char c = (unsigned char)codes[i];
        /* Each comparison gives 0 or 1, so it adds straight into its counter. */
        normal += c == 2;
        alarm += c == 3;
    }
    printf("  %-16s ", label);
    if (normal + alarm == 0) {
        printf("none installed\n");
    } else if (alarm == 0) {
        printf("%d installed, all normal\n", normal);
    } else {
        printf("%d installed: %d normal, %d ALARM\n", normal + alarm, normal, alarm);
    }
}

static const char *port_type_name(int kind) {
    switch (kind) {
        case 1:
            return "fibre channel";
        case 2:
            return "NAS";
        case 3:
            return "iSCSI";
        default:
            return "none";
    }
}

/* The cache-module code of a slot in MB, 0 for an unknown code. */
static int cache_mb(int option) {
    switch (option) {
        case 3:
            return 128;
        case 4:
            return 256;
        case 5:
            return 512;
        case 6:
            return 1024;
        case 8:
            return 2048;
        default:
            return 0;
    }
}

/* "2 x 2048 MB, normal" for the slots of one controller. */
static void cache_text(const CacheStatus *slots, int n, char *out, size_t size) {
    /* Slots with condition 3 or a negative condition are skipped as empty. mb keeps the size of
       the last installed slot, and one slot of condition 1 turns the whole line to DETACHED.
       Example: two slots with option 8 and condition 0 give "2 x 2048 MB, normal". */
    int installed = 0, mb = 0, detached = 0;
    for (int i = 0; i < n; ++i) {
        if (slots[i].condition == 3 || slots[i].condition < 0) {
            continue;
        }
        ++installed;
        mb = cache_mb(slots[i].option);
        detached += slots[i].condition == 1;
    }
    if (installed == 0) {
        snprintf(out, size, "no module");
    } else {
        snprintf(out, size, "%d x %d MB, %s", installed, mb, detached ? "DETACHED" : "normal");
    }
}

static const char *partner_state(unsigned char condition) {
    /* Only the top three bits of the condition byte are examined. 0x80 and 0xA0 both read as
       normal, and any value without 0x80 gives "not present". Example: 0xC5 & 0xE0 is 0xC0, which
       reads as being reconstructed. */
    switch (condition & 0xE0) {
        case 0x80:
        case 0xA0:
            return "normal";
        case 0xC0:
            return "being reconstructed";
        case 0xE0:
            return "DETACHED";
        default:
            return "not present";
    }
}

static int show_information(const char *name) {
    UnitInformation u;
    /* One call fills the base, logical and physical parts, which are read below through b, l and
       p. */
    if (check("QV_GetUnitInformation", QV_GetUnitInformation(name, NULL, &u)) != 0) {
        return 1;
    }
    const BaseInformation *b = &u.b_info;
    const LogicalInformation *l = &u.l_info;
    const PhysicalInformation *p = &u.p_info;
    printf("Unit information\n");
    printf("  Model            %s (%s, device type %d)\n",
           variant_name(b->qv_type, b->device_type), model_name(b->qv_type), b->device_type);
    printf("  Microprogram     %s", b->micro);
    /* Bit 0 of add_info_index gates the second revision text; without that bit, next_road_micro is
       not printed. */
    if (b->add_info_index & 0x1) {
        printf(" (other controller %s)", b->next_road_micro);
    }
    printf("\n");
    printf("  Host ports       %d per controller:", p->port_count);
    /* Bits 0 to 2 of port_type become kinds 1 to 3 by adding one. Example: port_type 0x5 has bits
       0 and 2 set, so it prints " fibre channel iSCSI". */
    for (int bit = 0; bit < 3; ++bit) {
        if (b->port_type & (1 << bit)) {
            printf(" %s", port_type_name(bit + 1));
        }
    }
    printf("\n");
    /* The supported RAID levels are printed as the raw bitmap, without decoding. */
    printf("  RAID levels      bitmap 0x%02X\n", (unsigned)b->sup_rglevel);
    printf("  Limits           up to %d RAID groups, %d LUs, %d host groups", l->rg_count,
           l->lu_count, l->hg_count);
    /* A zero partition count is left out of the line rather than printed. */
    if (l->cache_part_count > 0) {
        printf(", %d cache partitions", l->cache_part_count);
    }
    printf("\n");
    /* Each optional block below is gated by its own mask of l->index bits and prints when any bit
       of that mask is set. */
    if (l->index & 0x3C00) {
        printf("  iSCSI            up to %d targets, %d initiators, %d logins, %d CHAP users\n",
               l->iscsi_target_count, l->iscsi_initiator_count, l->iscsi_login_initiator_count,
               l->iscsi_chap_user_count);
    }
    if (l->index & 0x70000) {
        printf("  Accounts         up to %d accounts, %d roles, %d resources\n", l->account_count,
               l->role_count, l->resource_count);
    }
    if (l->index & 0xC000) {
        printf("  LU migration     up to %d reserve LUs, %d pairs\n", l->reserve_lu_count,
               l->migration_pair_count);
    }
    printf("  Drives           up to %d drive units of %d drives, %d spare drives\n",
           p->hdd_unit_count, p->hdd_hdu_count, p->sp_count);
    printf("  Cache            %d slots per controller\n", p->cache_count);
    printf("  Per drive unit   %d power supplies, %d fans, %d enclosure controllers\n",
           p->ps_count, p->fan_count, p->enc_count);
    printf("  Other parts      %d batteries, %d back-end loops, %d connectors per port\n",
           p->batt_count, p->loop_count, p->connector_count);
    /* This block is gated by p->index, the physical part's own bit field, not by l->index. */
    if (p->index & 0x20000) {
        printf("  NAS nodes        up to %d\n", p->nnc_count);
    }
    printf("  Times            reboot %d s", l->reboot_time);
    /* The maximum times print only when positive, so a zero maximum leaves just the plain time. */
    if (l->max_reboot_time > 0) {
        printf(" (at most %d s)", l->max_reboot_time);
    }
    printf(", replace %d s", l->replace_time);
    if (l->max_replace_time > 0) {
        printf(" (at most %d s)", l->max_replace_time);
    }
    printf("\n");
    return 0;
}

static int show_condition(const char *name, int ctl) {
    UnitCondition c;
    /* main passes -1 here. The controller that answered is read back from c.ctl_num rather than
       assumed. */
    if (check("QV_GetUnitCondition", QV_GetUnitCondition(name, NULL, ctl, &c)) != 0) {
        return 1;
    }
    /* A ctl_num of 0 makes the partner 1, and any other value makes it 0. */
    int other = c.ctl_num == 0 ? 1 : 0;
    printf("Condition as controller %d reports it\n", c.ctl_num);
    printf("  Controller %d     %s, reporting\n", c.ctl_num, c.micro);
    /* Bit 0x80 gates both partner lines. Every byte with that bit set maps in partner_state to one
       of the first three states, so "not present" never appears here. */
    if ((c.controller_condition & 0x80) != 0) {
        printf("  Controller %d     %s, %s\n", other, c.micro_pair,
               partner_state(c.controller_condition));
    }
    /* max_slot is clamped to 0..32 before both cache tables are scanned. Example: 40 scans 32
       slots, and -1 scans none, which prints "no module". */
    int slots = c.max_slot > 0 ? (c.max_slot < 32 ? c.max_slot : 32) : 0;
    char own[64], pair[64];
    /* cache holds the reporting controller's slots and cache2 the partner's; the partner text is
       printed only under the 0x80 bit. */
    cache_text(c.cache, slots, own, sizeof own);
    cache_text(c.cache2, slots, pair, sizeof pair);
    printf("  Cache            controller %d: %s", c.ctl_num, own);
    if ((c.controller_condition & 0x80) != 0) {
        printf("; controller %d: %s", other, pair);
    }
    printf("\n");
    /* These status fields are char arrays with one byte per part, so sizeof gives their element
       counts. */
    parts_line("Power supplies", c.ps, (int)sizeof c.ps);
    parts_line("Fans", c.fan, (int)sizeof c.fan);
    parts_line("Enclosures", c.enclosure, (int)sizeof c.enclosure);
    parts_line("Batteries", c.batt, (int)sizeof c.batt);
    parts_line("Battery backup", c.batt_bk, (int)sizeof c.batt_bk);
    parts_line("Back-end loops", c.loop, (int)sizeof c.loop);
    /* The three-dimensional connector table is passed as one flat run of bytes from its first
       element, so all its codes are counted together. */
    parts_line("Host connectors", &c.connector[0][0][0], (int)sizeof c.connector);
    /* labelled gives only the first printed controller line the "Host ports" label; a later line
       gets a blank label of the same width. */
    int labelled = 0;
    for (int k = 0; k < 2; ++k) {
        const char *mount = k == 0 ? c.ctl0_port : c.ctl1_port;
        const char *kind = k == 0 ? c.ctl0_port_type : c.ctl1_port_type;
        char ports[160] = "";
        size_t used = 0;
        /* Mount code 2 marks an installed port. The loop also stops once used reaches the buffer
           size. */
        for (int port = 0; port < 4 && used < sizeof ports; ++port) {
            if (mount[port] != 2) {
                continue;
            }
            int t = (unsigned char)kind[port];
            const char *short_kind = t == 1 ? "FC" : t == 2 ? "NAS" : t == 3 ? "iSCSI" : "";
            /* Each installed port appends "port N KIND", with a comma before every entry but the
               first. An unknown kind code adds neither the kind nor its space. Example: port 0 FC
               and port 2 iSCSI give "port 0 FC, port 2 iSCSI". */
            used += (size_t)snprintf(ports + used, sizeof ports - used, "%sport %d%s%s",
                                     used ? ", " : "", port, *short_kind ? " " : "", short_kind);
        }
        /* A controller with no installed port prints no line. */
        if (used > 0) {
            printf("  %-16s controller %d: %s\n", labelled ? "" : "Host ports", k, ports);
            labelled = 1;
        }
    }
    /* The drive-unit list needs bit 0 of add_info_index and prints at most 31 units, whatever
       unit_count says. */
    if (c.add_info_index & 0x1) {
        printf("  Drive units      %d in use:", c.unit_count);
        for (int u = 0; u < c.unit_count && u < 31; ++u) {
            int t = (unsigned char)c.unit_type[u];
            printf("%s unit %d %s", u ? "," : "", u,
                   t == 1 ? "fibre channel" : t == 2 ? "SATA" : t == 0 ? "empty" : "other");
        }
        printf("\n");
    }
    int nodes = 0;
    /* Only node status 2, 3 and 6 are printed, and other codes count as absent. The first printed
       node carries the label and later ones a leading comma. */
    for (int n = 0; n < 4; ++n) {
        unsigned char s = (unsigned char)c.nnc[n];
        if (s == 2 || s == 3 || s == 6) {
            printf("%s node %d %s", nodes ? "," : "  NAS nodes       ", n,
                   s == 2 ? "normal" : s == 3 ? "ALARM" : "warning");
            ++nodes;
        }
    }
    /* When no node was printed, the whole line reads "none"; otherwise this only ends the line
       begun in the loop. */
    printf(nodes ? "\n" : "  NAS nodes        none\n");
    return 0;
}

/* ---- Volumes, performance and configuration files (QV700 family) ---- */

#define SNAPSHOT_GAP 3 /* seconds between the two performance snapshots */
/* The mask bit of QV_GetPerformanceAll that leaves controller 1 out. */
#define SKIP_CTL1 0x40000000ul
/* The status of an LU the array does not define (QV_GetLogicalUnit). */
#define LU_NOT_DEFINED 1

/* Code 129 is the one shown as RAID 1+0; any unlisted code prints "?". */
static const char *raid_level_name(int level) {
    switch (level) {
        case 0:
            return "RAID 0";
        case 1:
            return "RAID 1";
        case 5:
            return "RAID 5";
        case 6:
            return "RAID 6";
        case 129:
            return "RAID 1+0";
        default:
            return "?";
    }
}

/* 512-byte blocks as GiB. */
static double gib(unsigned long long blocks) {
    /* Example: 2,097,152 blocks x 512 bytes is 1,073,741,824 bytes, printed as 1.0 GiB. */
    return (double)blocks * 512.0 / (1024.0 * 1024.0 * 1024.0);
}

/* The array's RAID groups and LUs as two short tables; rg_used and lu_used
 * mark the groups and LUs that exist (for the performance report). */
static int show_volumes(const char *name, unsigned char *rg_used, unsigned char *lu_used) {
    /* rc becomes 1 if either allocation failed, and every later step runs only while rc is 0. Both
       buffers are freed on every path; free(NULL) does nothing. */
    RaidGroupInformation *rgi = calloc(1, sizeof *rgi);
    LogicalUnit *lus = calloc(QV_LU_MAX, sizeof *lus);
    int rc = rgi == NULL || lus == NULL ? 1 : 0;
    if (rc != 0) {
        fprintf(stderr, "unit_info: out of memory\n");
    }
    if (rc == 0) {
        rc = check("QV_GetRaidGroupInformation", QV_GetRaidGroupInformation(name, NULL, rgi));
    }
    if (rc == 0) {
        rc = check("QV_GetLogicalUnit", QV_GetLogicalUnit(name, NULL, lus));
    }
    if (rc == 0) {
        /* Capacities: the library gives the array's count x 1,024, which the
         * QV700 family counts in 512-byte blocks, as LU capacities are. */
        printf("RAID groups: %d\n", rgi->rg_count);
        printf("  %-4s %-9s %-7s %-12s %10s %10s\n", "RG", "level", "drives", "first drive",
               "total", "free");
        for (int i = 0; i < rgi->rg_count && i < QV_RG_MAX; ++i) {
            const RgDetail *g = &rgi->rg[i];
            /* Capacities arrive as high and low 32-bit halves. Each half is cast through unsigned,
               so a negative int is not sign-extended into the upper bits. Example: high 1 and low
               0 give 4,294,967,296 blocks, 2048 GiB. */
            unsigned long long total =
                (unsigned long long)(unsigned)g->total_capa_h << 32 | (unsigned)g->total_capa_l;
            unsigned long long rest =
                (unsigned long long)(unsigned)g->rest_capa_h << 32 | (unsigned)g->rest_capa_l;
            char drives[16], first[24];
            snprintf(drives, sizeof drives, "%d x %d", g->parity_hdu_count, g->parity_count);
            snprintf(first, sizeof first, "unit %d/%d", g->start_unit_no, g->start_hdu_no);
            printf("  %-4d %-9s %-7s %-12s %6.1f GiB %6.1f GiB\n", g->rgnum,
                   raid_level_name(g->level), drives, first, gib(total), gib(rest));
            /* Only group numbers in 0..QV_RG_MAX-1 are marked, so a bad rgnum cannot write outside
               rg_used. */
            if (g->rgnum >= 0 && g->rgnum < QV_RG_MAX) {
                rg_used[g->rgnum] = 1;
            }
        }
        int defined = 0;
        for (int lu = 0; lu < QV_LU_MAX; ++lu) {
            /* Counts every entry of the QV_LU_MAX table whose status is anything but
               LU_NOT_DEFINED. */
            defined += lus[lu].status != LU_NOT_DEFINED;
        }
        printf("\nLUs: %d\n", defined);
        printf("  %-4s %-4s %-9s %12s  %-6s %s\n", "LU", "RG", "level", "capacity", "owner",
               "stripe");
        for (int lu = 0; lu < QV_LU_MAX; ++lu) {
            const LogicalUnit *u = &lus[lu];
            if (u->status == LU_NOT_DEFINED) {
                continue;
            }
            char owner[8];
            snprintf(owner, sizeof owner, "CTL%d", u->defaultCTL);
            printf("  %-4d %-4d %-9s %8.1f GiB  %-6s %d\n", u->luNumber, u->rgNumber,
                   raid_level_name(u->raid_level), gib((unsigned)u->capacity), owner, u->stripe);
            /* lu_used is indexed by the entry's table position, not by its luNumber. */
            lu_used[lu] = 1;
        }
    }
    free(lus);
    free(rgi);
    return rc;
}

/* Prints where a file went and its first lines. */
static void show_head(const char *what, const char *path, int lines) {
    /* A file that cannot be opened prints a note but is not treated as an error. */
    printf("%s: %s\n", what, path);
    FILE *f = fopen(path, "r");
    if (f == NULL) {
        printf("  (cannot be read)\n");
        return;
    }
    char line[512];
    /* A line longer than the 512-byte buffer comes back in pieces, one per fgets call, and each
       piece counts toward the line limit. */
    for (int n = 0; n < lines && fgets(line, sizeof line, f) != NULL; ++n) {
        line[strcspn(line, "\n")] = '\0';
        printf("  | %s\n", line);
    }
    /* The "..." marker is printed even when the file had fewer lines than asked. */
    printf("  | ...\n");
    fclose(f);
}

/* The seconds from one record stamp to a later one. The stamps are the
 * host's local time, date included, so the interval holds across midnight. */
static long seconds_between(const QVTime *from, const QVTime *to) {
    /* Both tm structs are zeroed so that fields not copied from the stamps start at 0. tm_isdst is
       copied from each stamp for mktime to use. Example: 23:59:58 and 00:00:01 on the next day
       give 3. */
    struct tm a, b;
    memset(&a, 0, sizeof a);
    memset(&b, 0, sizeof b);
    a.tm_sec = from->tm_sec;
    a.tm_min = from->tm_min;
    a.tm_hour = from->tm_hour;
    a.tm_mday = from->tm_mday;
    a.tm_mon = from->tm_mon;
    a.tm_year = from->tm_year;
    a.tm_isdst = from->tm_isdst;
    b.tm_sec = to->tm_sec;
    b.tm_min = to->tm_min;
    b.tm_hour = to->tm_hour;
    b.tm_mday = to->tm_mday;
    b.tm_mon = to->tm_mon;
    b.tm_year = to->tm_year;
    b.tm_isdst = to->tm_isdst;
    /* mktime reads both structs as local time, and difftime gives later minus earlier in seconds,
       truncated to long. */
    return (long)difftime(mktime(&b), mktime(&a));
}

/* Two snapshots of both controllers SNAPSHOT_GAP seconds apart, then the text
 * report of the ports, RAID groups, LUs, cache and processors from them. */
static int performance_report(const char *name, char *path, const unsigned char *rg_used,
                              const unsigned char *lu_used, int dual) {
    /* 0..3: controller 0 before, controller 1 before, 0 after, 1 after. */
    PerformanceAll *s = calloc(4, sizeof *s);
    if (s == NULL) {
        fprintf(stderr, "unit_info: out of memory\n");
        return 1;
    }
    /* Port, LU, cache and processor data are requested either way; a single-controller array also
       sets the SKIP_CTL1 bit. */
    const unsigned long mask =
        QV_PFM_PORT | QV_PFM_LU | QV_PFM_CACHE | QV_PFM_PROCESSOR | (dual ? 0 : SKIP_CTL1);
    printf("Taking two performance snapshots %d seconds apart ...\n", SNAPSHOT_GAP);
    /* The first call fills s[0] for controller 0 and s[1] for controller 1; the call after the
       sleep fills s[2] and s[3]. */
    int rc = check("QV_GetPerformanceAll", QV_GetPerformanceAll(name, NULL, mask, &s[0], &s[1]));
    if (rc == 0) {
        sleep(SNAPSHOT_GAP);
        rc = check("QV_GetPerformanceAll", QV_GetPerformanceAll(name, NULL, mask, &s[2], &s[3]));
    }
    /* Makes one pass for a single-controller array and two for a dual one, pairing s[c] with s[2 +
       c]. */
    for (int c = 0; rc == 0 && c < (dual ? 2 : 1); ++c) {
        const PerformanceAll *pre = &s[c], *after = &s[2 + c];
        /* A failure flag in either snapshot stops the report. The code printed is the earlier
           snapshot's unless that code is 0. */
        if ((pre->valid | after->valid) & QV_PFM_READ_FAILED) {
            fprintf(stderr, "unit_info: controller %d: the snapshot failed with 0x%X\n", c,
                    (unsigned)(pre->err_code != 0 ? pre->err_code : after->err_code));
            rc = 1;
            break;
        }
        long secs = seconds_between(&pre->mtime, &after->mtime);
        unsigned commands = 0;
        /* Host commands are the change in reads plus writes, summed over all QV_PFM_PORTS ports in
           unsigned arithmetic. Example: reads going from 100 to 160 and writes from 40 to 70 on
           one port add 90. */
        for (int p = 0; p < QV_PFM_PORTS; ++p) {
            commands += (after->port[p].read_count - pre->port[p].read_count) +
                        (after->port[p].write_count - pre->port[p].write_count);
        }
        printf("  controller %d: %u host commands in %ld s, cache %u of %u in use\n", c, commands,
               secs, after->used_cache_size, after->all_cache_size);
    }

    /* out is allocated only after the snapshots succeeded, so a NULL out with rc 0 means the
       allocation failed. free(NULL) below keeps the cleanup the same on every path. */
    PerformanceOutputInfoEx *out = rc == 0 ? calloc(1, sizeof *out) : NULL;
    if (rc == 0 && out == NULL) {
        fprintf(stderr, "unit_info: out of memory\n");
        rc = 1;
    }
    if (rc == 0) {
        /* Before and after snapshots are paired per controller. The controller 1 pointers are set
           even for a single-controller array, but then only specifyinfo[0] is filled. */
        out->preinfo0 = &s[0];
        out->afterinfo0 = &s[2];
        out->preinfo1 = &s[1];
        out->afterinfo1 = &s[3];
        for (int c = 0; c < (dual ? 2 : 1); ++c) {
            PerformanceOutputSpecifyInfo *sel = &out->specifyinfo[c];
            /* Selects ports 0 and 1 and copies the RG and LU marks left by show_volumes, so the
               report covers only groups and LUs that exist. */
            sel->port[0] = sel->port[1] = 1;
            memcpy(sel->rg, rg_used, sizeof sel->rg);
            memcpy(sel->lu, lu_used, sizeof sel->lu);
            sel->cache = 1;
            sel->processor = 1;
        }
        out->filename = path;
        out->count = 1; /* the record's number, "No.1" */
        out->mode = 0;  /* a new file */
        rc = check("QV_PerformanceOutputAllEx", QV_PerformanceOutputAllEx(name, NULL, out));
    }
    if (rc == 0) {
        show_head("Performance report", path, 9);
    }
    free(out);
    free(s);
    return rc;
}

static int export_configuration(const char *name, const char *path) {
    if (check("QV_ConfigExport", QV_ConfigExport(name, NULL, path)) != 0) {
        return 1;
    }
    show_head("Configuration list", path, 24);
    return 0;
}

/* The volumes, the performance report and the configuration list, files into dir. */
static int show_files(const char *name, const char *dir, int dual) {
    /* lu_used is static and so zero-initialised. show_files runs at most once per program, so no
       marks carry over into show_volumes. */
    unsigned char rg_used[QV_RG_MAX] = {0};
    static unsigned char lu_used[QV_LU_MAX];
    if (show_volumes(name, rg_used, lu_used) != 0) {
        return 1;
    }
    /* One path buffer is rebuilt for each file: the performance report first, then the
       configuration list. */
    char path[4096];
    printf("\n");
    snprintf(path, sizeof path, "%s/performance.txt", dir);
    if (performance_report(name, path, rg_used, lu_used, dual) != 0) {
        return 1;
    }
    printf("\n");
    snprintf(path, sizeof path, "%s/configuration.txt", dir);
    return export_configuration(name, path);
}

static void usage(void) {
    fprintf(stderr,
            "usage: unit_info [--model RE500|QV600|QV700] [--keep] [--files DIR] NAME CTL0 "
            "[CTL1]\n");
}

int main(int argc, char **argv) {
    int qv_type = QV_TYPE_QV700;
    int keep = 0;
    const char *files = NULL;
    int i = 1;
    /* Options are read until the first argument that does not start with "--". An option that
       needs a value but comes last falls through to usage. */
    for (; i < argc && strncmp(argv[i], "--", 2) == 0; ++i) {
        if (strcmp(argv[i], "--keep") == 0) {
            keep = 1;
        } else if (strcmp(argv[i], "--files") == 0 && i + 1 < argc) {
            files = argv[++i];
        } else if (strcmp(argv[i], "--model") == 0 && i + 1 < argc) {
            const char *m = argv[++i];
            /* An unknown model name maps to -1, which ends the run with usage and exit 2. */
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
    /* NAME and CTL0 are required and CTL1 is optional, so only 2 or 3 positional arguments are
       accepted. */
    if (argc - i < 2 || argc - i > 3) {
        usage();
        return 2;
    }
    /* Refused before registering, so a rejected run leaves the registry untouched. */
    if (files != NULL && qv_type != QV_TYPE_QV700) {
        fprintf(stderr, "unit_info: --files is written for the QV700 family\n");
        return 2;
    }
    const char *name = argv[i];
    const char *ctl0 = argv[i + 1];
    /* A missing CTL1 becomes the empty string, which below selects a single-controller record. */
    const char *ctl1 = argc - i == 3 ? argv[i + 2] : "";

    char rev[16] = "", irev[32] = "", copyright[128] = "";
    /* A revision failure is not reported and does not stop the run; the line is simply left out. */
    if (QV_APIRevision(rev, irev, copyright) == 0) {
        printf("libbrelmox API %s (build %s)\n\n", rev, irev);
    }

    /* The record names the array; the library fills in the variant and the
     * serial number from what the array reports. */
    UnitParam p;
    /* Zeroing first leaves the group name and every field not set below empty. snprintf truncates
       an over-long argument and keeps each name terminated. */
    memset(&p, 0, sizeof p);
    snprintf(p.unit_name, sizeof p.unit_name, "%s", name);
    p.connect_type = QV_CONNECT_LAN;
    p.qv_type = (char)qv_type;
    p.device_type = (char)QV_DEVICE_NONE;
    /* 1 means dual controller, the same value every printer in this file tests. */
    p.unit_conf = ctl1[0] != '\0' ? 1 : 0;
    p.alert = 1;
    snprintf(p.ctl0, sizeof p.ctl0, "%s", ctl0);
    snprintf(p.ctl1, sizeof p.ctl1, "%s", ctl1);
    printf("Registering \"%s\" (%s, %s) ...\n", name, model_name(qv_type),
           p.unit_conf == 1 ? "dual" : "single");
    /* Any later failure returns 1 with the array still registered; only a run without --keep that
       reaches QV_UnitDelete removes it. */
    if (check("QV_UnitAdd", QV_UnitAdd(&p)) != 0) {
        return 1;
    }
    printf("\n");
    if (show_array(name) != 0) {
        return 1;
    }
    printf("\n");
    if (show_information(name) != 0) {
        return 1;
    }
    printf("\n");
    if (show_condition(name, -1) != 0) {
        return 1;
    }
    printf("\n");
    if (files != NULL) {
        /* dual comes from the record built above and sets how many controllers the performance
           report reads. */
        if (show_files(name, files, p.unit_conf == 1) != 0) {
            return 1;
        }
        printf("\n");
    }
    if (list_registry() != 0) {
        return 1;
    }
    /* --keep stops after the first listing and leaves the registration in place. */
    if (keep) {
        return 0;
    }

    /* A change that leaves the connection alone keeps what the array reported. */
    UnitParam changed = p;
    snprintf(changed.group_name, sizeof changed.group_name, "%s", "demo");
    changed.alert = 0;
    printf("\nMoving \"%s\" into group \"demo\", alert off ...\n", name);
    /* The listing runs only if the change succeeded; either failure exits with 1. */
    if (check("QV_UnitChange", QV_UnitChange(name, &changed)) != 0 || list_registry() != 0) {
        return 1;
    }
    printf("\nRemoving \"%s\" ...\n", name);
    if (check("QV_UnitDelete", QV_UnitDelete(name)) != 0 || list_registry() != 0) {
        return 1;
    }
    return 0;
}
