#!/usr/bin/env python3
"""Writes the seed corpora fuzz/corpus/<harness>/ from the formats of the test
fixtures. Each seed starts with the harness's choice bytes (see the harness)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def put(harness, name, data):
    d = os.path.join(HERE, "corpus", harness)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))


def u16(n):
    return struct.pack(">H", n)


# tokenizer: [delimiters][mode][locale] + file
put("tokenizer", "csv", b"\x00\x00\x00" + b'a,b,"c d",e\n"quoted, text",x\n,,\n')
put("tokenizer", "blanks", b"\x01\x02\x00" + b"one two\tthree\n  lead\n")
put("tokenizer", "sjis", b"\x00\x01\x01" + b"\x83\x5c,\x83\x70\x83\x89,\"\x95\x5c\"\n")
put("tokenizer", "euc", b"\x05\x00\x02" + b"\xa5\xd1=\xa5\xe9,\"x\"y\n")
put("tokenizer", "long", b"\x00\x00\x00" + b"x" * 300 + b",y\n")

# itemfiles: [model][dual][ports][mode] + file; model % 3: RE500, QV600, QV700, (model >> 2) % 5
# the variant; dual: the condition byte (bit 7 dual); ports: mount bits of controller 0 (low
# nibble) and 1; mode bit 0 quoted values, (mode >> 1) % 3 the locale (C, EUC-JP, SJIS), bit 3
# the CHAP-user reader, bit 4 the boot-option record's data-share bit.
sysparam = ("System parameter list.\n\nQV Name : array1\nDate : 2026/12/13 05:47:07 \n"
            "Micro Program Revision : 065C/M\nArray Unit Type : QV600\nSerial Number : 60000001\n"
            "\n---- Common Parameter ----\n  Default Controller\n    Port A = Ctl0\n"
            "    Port B = Ctl1\n---- CTL0 Parameter ----\n  Item = 1\n"
            "---- CTL1 Parameter ----\n  Item = 2\n--- Parameter ---\n  FD Backup = OFF\n")
put("itemfiles", "sysparam", b"\x01\xa0\x33\x00" + sysparam.encode())
put("itemfiles", "single", b"\x01\x20\x03\x00" + sysparam.replace("---- CTL1", "# CTL1").encode())
put("itemfiles", "quoted", b"\x02\x80\x03\x01" +
    b'Name = "two  words"\nBad = unquoted\nAfter = "x" \n# c\n   \nA=B\n')
put("itemfiles", "eucjp", b"\x01\x00\x01\x02" +
    b"\xa5\xb9\xa5\xda(SPARE) = \xbb\xc8\xcd\xd1\n\xc1\xf5 : \xb5\xad:\xa1\xa7\n")
put("itemfiles", "long", b"\x00\x00\x00\x00" + b"a" * 254 + b" b\n" + b"a" * 254 + b" bc\n" +
    b"x" * 300 + b"\nlast")

# sysparam: [language][model][dual] + file; language bit 0 Japanese; model bit 5 RE500 (else
# ZI400), the revision: ZI400 model % 4 ("041B/A", "0416/A", "0456/A", "045B/A"), RE500
# (model & 15) % 12 ("0502", "0503", "0504", "0507", "0508", "0509", "050E/N", "050F",
# "050L/F", "0552", "0559", "055L/F"); (model >> 2) % 4 the device type, bit 4 128 LUs;
# dual bit 0 two controllers, bit 1 ID take-over, bit 2 HP connection mode 2.
# Seeds: the reader tests' fixtures.
def sysparam_fixture(name):
    with open(os.path.join(HERE, "..", "tests", "sysparam", "data", name), encoding="utf-8") as f:
        return f.read()


put("sysparam", "scsi_en", b"\x00\x00\x03" + sysparam_fixture("zi400_scsi_en.txt").encode())
put("sysparam", "scsi_ja", b"\x01\x00\x03" +
    sysparam_fixture("zi400_scsi_ja.utf8.txt").encode("euc_jp"))
put("sysparam", "fibre_en", b"\x00\x02\x02" + sysparam_fixture("zi400_fibre_en.txt").encode())
put("sysparam", "re500_0502_scsi", b"\x00\x20\x03" +
    sysparam_fixture("re500/0502_scsi_dual_nohp2.txt").encode())
put("sysparam", "re500_0508_scsi", b"\x00\x24\x07" + sysparam_fixture("re500/0508_scsi_dual.txt").encode())
put("sysparam", "re500_0559_fibre", b"\x00\x2a\x02" +
    sysparam_fixture("re500/0509_fibre_single_nohp2.txt").encode())
put("sysparam", "re500_055LF_ja", b"\x01\x2b\x07" +
    sysparam_fixture("re500/050L-F_fibre_dual_ja.utf8.txt").encode("euc_jp"))

# The online system-parameter list (QV700, single and dual) and CHAP-user files (iSCSI
# ports 0A and 1A: ports byte 0x11; mode bit 3 runs the CHAP reader) for the list and
# CHAP readers of the same harness.
online = ("System parameter list.\n\nQV Name : array1\nDate : 2026/12/13 08:00:00 \n"
          "Micro Program Revision : 0712/A01\nArray Unit Type : QV700M\n"
          "Serial Number : 70000001\n\n---- System Parameter ----\nOptions\n"
          "  Turbo LU Warning = ON\n  Write Unique Response Mode = OFF\n"
          "  Auto Reconstruction Mode = ON\n  Forced Write Through Mode = ON\n"
          "  LU Ownership Change Disable Mode = ON\n  Vantrel I/O Switch Mode = ON\n"
          "  Synchronize Cache Execution Mode = ON\n  Drive Detach Mode = ON\n"
          "Operation if the Processor failures Occurs = Shutdown the System\n"
          'Web Title = "QV  ARRAY"\n---- CTL0 Parameter ----\n'
          "Write & Verify Execution Mode = OFF\n")
put("itemfiles", "online_single", b"\x02\x00\x11\x00" + online.encode())
put("itemfiles", "online_dual", b"\x02\x80\x11\x00" + (online.replace('"QV  ARRAY"', '""') +
    "---- CTL1 Parameter ----\nWrite & Verify Execution Mode = ON\n").encode())
put("itemfiles", "chap_ports", b"\x02\x80\x11\x08" +
    b"# users\n<CHAP User>\n<Port 0A>\nalice,abcdefghijkl,t0,3\n\tbob,abcdefghijklmnop\r\n"
    b"<Port 1A>\n<Add CHAP User>\ncarol,abcdefghijkl,,t3,\n<END>\n")
put("itemfiles", "chap_all", b"\x02\x80\x11\x08" +
    b"  <Port 0B>\n<CHAP User>\n<Port ALL>\n<Add CHAP User>\nalice,abcdefghijkl,t1\n"
    b",,,,\nbob\nx,abcdefghijk\n<END>\n")
# The boot-option and LAN parameter lists (QV700), from the test goldens.
goldens = os.path.join(HERE, "..", "tests", "configfiles", "data")


def golden(name):
    with open(os.path.join(goldens, name), "rb") as f:
        return f.read().replace(b"Date : <DATE>\n", b"Date : 2026/12/13 08:00:00 \n")


put("itemfiles", "boot_single", b"\x02\x00\x01\x00" + golden("bootoption_qv700_single.txt"))
put("itemfiles", "boot_dual", b"\x02\x80\x11\x10" + golden("bootoption_qv700_dual.txt").replace(
    b"Delay Planned", b"  Data Share Mode = Used\nDelay Planned"))
put("itemfiles", "lan_dual", b"\x02\x80\x11\x00" + golden("lan_qv700_dual.txt"))
put("itemfiles", "lan_single", b"\x06\x00\x01\x00" + golden("lan_qv700h_single_nas.txt"))

# fileparser: [ops-1][ops...] + file
put("fileparser", "comments", b"\x02\x08\xa1\x52" + b"# comment\nkey value\n\nlast")
put("fileparser", "fields", b"\x00\x43" + b"name  value\nbad line with more\n")
put("fileparser", "short", b"\x01\x10\x16" + b"abcdefghijklmnop\nq\n")

# modifyinfo: [choice][value size] + file
modify = "QV700=STORE1\nRE500=A\tB\n# comment\n\nQV600H=H-LABEL\n=novalue\nQV700S=S\n"
put("modifyinfo", "labels", b"\x00\x10" + modify.encode())
put("modifyinfo", "key", b"\x80\x08" + u16(5) + b"QV600" + b"QV600=ABC\nQV600=DUP\n")
put("modifyinfo", "log", b"\x03\x20" + b"log=/tmp/brelmox-log\n")

# lanconf: the file
put("lanconf", "all", "SplitLength(Sense)=1001\nSplitLength(Sel_Min)=100\nSplitLength(Sel)=40\n"
    "RetryCount=4 ; four\nRetryInterval(ms)=250\nRetryInterval=61\nRetryCount(Sel)=11\n"
    "RetryInterval(Sel)=70\nLanTimeout_1=1500\nConnectionTimeout=601\n"
    "BatchTransMode(ModeSelSns)=0\nBatchTransMode(SendRecvDiag)=0\n"
    "RetryErrorCode=262144\nRetryErrorCode(Sel)=458752\n")
put("lanconf", "bad", "RetryCount=0x5\nRetryCount=\t 6 \t\n#RetryCount=5\nRetryCount=5\xc3\xa9\n")

# registry: [max][u16 length][utlprm.inf][u16 length][new record] + utlprm2.inf; a new
# record is texts (length byte + bytes) name, group, ctl0, ctl1, serial, then value bytes
# connect, model, device, configuration, alert.
def rec(*texts):
    out = b"".join(bytes([len(t)]) + t for t in texts)
    return out + bytes([0, 4, 1, 1, 1])
units = ("A; ; LAN; QV700; SINGLE; OFF; h\n"
         "B; grp; LAN; QV700; DUAL; ON; 10.0.0.1; 10.0.0.2\n"
         "C\\;x; grp; RS; RE500; SINGLE; OFF; /dev/ttyS0\n")
add = "A; QV700; QV700H; 330; 900; SN000001\nB; QV600; ; 120; 900; SN2\n"
new = rec(b"D;x\\", b"grp", b"10.0.0.9", b"10.0.0.10", b"SN9")
put("registry", "two", b"\x80" + u16(len(units)) + units.encode() + u16(0) + add.encode())
put("registry", "small", b"\x01" + u16(len(units)) + units.encode() + u16(0))
put("registry", "add", b"\x80" + u16(len(units)) + units.encode() + u16(len(new)) + new +
    add.encode())

# messagetext: [language][u32 code][line size][u16 len][version] + file
def entry(code, text):
    return struct.pack(">I", code) + text


msg = (entry(0x102, b"Invalid parameter.\n") + entry(0xFFFFFFFF, b"Sense error\n") +
       entry(0x104, b"File cannot be opened.\n") + struct.pack(">I", 0) + b"1.4.2\n1.6.0\n")
put("messagetext", "english", b"\x00" + struct.pack(">I", 0x102) + b"\x20" + u16(5) + b"1.4.2" + msg)
put("messagetext", "sense", b"\x01" + struct.pack(">I", 0x1052400) + b"\x05" + u16(3) + b"1.5" + msg)


# pages: [family][revision][model] + block; model 0: no unit, else 0x80 | a byte whose
# value % 5 is the generation and (value >> 3) % 5 the variant.
def model(gen, dev):
    for m in range(0x80, 0x100):
        if m % 5 == gen and (m >> 3) % 5 == dev:
            return bytes([m])


NOUNIT = b"\x00"
def group1(body):
    return bytes([len(body) + 11, 0, 0, 8]) + bytes(8) + body


def group2(body):
    return u16(len(body) + 14) + bytes(5) + b"\x08" + bytes(8) + body


p0a = bytes([0x0A, 0x06, 0, 0x02, 0, 0, 0, 0])
p39 = bytes([0x39, 0x0E]) + bytes([0xFF] * 14)
p33 = bytearray(400)
p33[0] = 0x33
p33[1:3] = u16(396)
p33[20:24] = b"0712"
put("pages", "0a", b"\x00\x05" + NOUNIT + group1(p0a))
put("pages", "32", b"\x01\x00" + NOUNIT + group1(bytes([0x32, 0x06]) + bytes(6)))
for i, rev in enumerate([0, 1, 2, 3, 5]):
    put("pages", "33-%d" % i, bytes([2, rev]) + NOUNIT + group2(bytes(p33)))
put("pages", "33-qv600h", bytes([2, 4]) + model(3, 1) + group2(bytes(p33)))
put("pages", "33-qv700h", bytes([2, 5]) + model(4, 1) + group2(bytes(p33)))
put("pages", "39", b"\x03\x01" + NOUNIT + group1(p39))
put("pages", "39qv700", b"\x04\x05" + NOUNIT + group1(p39))
put("pages", "dispatch1", b"\x05\x03" + NOUNIT + group1(p0a))
put("pages", "dispatch2", b"\x06\x05" + model(4, 0) + group2(bytes(p33)))
sub = bytearray(64)
sub[0] = 0x3E
sub[1:3] = u16(60)
sub[3] = 0x03
sub[7] = 0x20
put("pages", "3e03", b"\x06\x05" + NOUNIT + group2(bytes(sub)))
put("pages", "diag", b"\x07\x05" + NOUNIT + bytes([0xF0, 0, 0, 12]) + bytes(12) + bytes(16) + b"more")

# svpframes: [forms][chunk] + frames
status = b"\x37\x00\x00\x02\x00\x00"
frames16 = b"\x13\x00\x00\x02\x00\x03" + b"\x25\x00\x00\x08" + b"\x29\x00\x00\x08" + bytes(8) + \
    b"\x35\x00\x00\x00" + status + b"\x99\x00\x00\x00"
frames32 = b"\x25\x00\x00\x00\x00\x08" + b"\x29\x00\x00\x00\x00\x08" + bytes(8) + status
frames20 = b"\x25\x01\x00\x00" + b"\x29\x00\x00\x04abcd" + status
put("svpframes", "16", b"\x00\x03" + frames16)
put("svpframes", "32", b"\xaa\x01" + frames32)
put("svpframes", "20", b"\x55\x02" + frames20)


# dialogue: [operation][page][subpage][chunk] + controller bytes
def sense_reply(body):
    return (b"\x13\x00\x00\x00" + b"\x25\x00" + u16(len(body)) + b"\x29\x00" + u16(len(body)) +
            body + b"\x35\x00\x00\x00" + status + b"\x99\x00\x00\x00")


put("dialogue", "sense6", b"\x00\x0a\x00\x08" + sense_reply(group1(p0a)))
put("dialogue", "sense10", b"\x01\x33\x00\x08" + sense_reply(group2(bytes(p33[:100]))))
put("dialogue", "vendor", b"\x02\x3e\x03\x08" + b"\x13\x00\x00\x02\x00\x0f" +
    b"\x25\x00\x00\x00\x00\x10" + b"\x29\x00\x00\x00\x00\x10" + bytes(16) + b"\x35\x00\x00\x00" +
    b"\x37\x00\x00\x80\x00\x00" + bytes(94) + bytes(range(32)))
sense = bytearray(64)
sense[0] = 0x70
sense[2] = 0x06
sense[12] = 0x29
put("dialogue", "checkcond", b"\x05\x00\x00\x08" + b"\x13\x00\x00\x00\x35\x00\x00\x00" +
    b"\x37\x00\x00\x60\x02\x00" + bytes(sense) + b"\x99\x00\x00\x00")
put("dialogue", "select", b"\x03\x0a\x00\x08" + b"\x13\x00\x00\x00" + b"\x23\x00\x00\x0a" +
    b"\x23\x00\x00\x0a" + b"\x35\x00\x00\x00" + status + b"\x99\x00\x00\x00")
put("dialogue", "reqsense", b"\x04\x00\x00\x08" + sense_reply(bytes(sense)))
put("dialogue", "target", b"\x06\x00\x00\x08" + b"\x42\x00\x00\x14" + bytes(20))
put("dialogue", "diag", b"\x07\xf0\x04\x08" + b"\x13\x00\x00\x00" + b"\x23\x00\x00\x14" +
    b"\x35\x00\x00\x00" + status + b"\x13\x00\x00\x00" + b"\x25\x00\x00\x08" +
    b"\x29\x00\x00\x08" + bytes(8) + b"\x35\x00\x00\x00" + status + b"\x99\x00\x00\x00")
put("dialogue", "interface", b"\x05\x00\x00\x01" + b"\x13\x00\x00\x00\x35\x00\x00\x00" +
    b"\x37\x40\x00\x02\x01\x00")


# tracefile: [kind] + the trace dump (ring: header of total size, entry count, entry size,
# write index in the data's byte order, then the entries; kind 12: a table of entries).
def ring(big, n, e, w, entries):
    fmt = ">4I" if big else "<4I"
    return (b"ZI400TRACE" if big else b"") + struct.pack(fmt, 16 + n * e, n, e, w) + entries


ring_entries = b"".join(bytes([0, j, 0, 0, 0x40 + j, 0, 0, 0, 0, 0, ord("S"), 0x21]) +
                        bytes(range(12, 32)) for j in range(4))
put("tracefile", "little", b"\x06" + ring(False, 4, 32, 6, ring_entries))
put("tracefile", "big", b"\x00" + ring(True, 4, 32, 1, ring_entries))
put("tracefile", "wide", b"\x05" + ring(False, 2, 96, 1, bytes(range(96)) * 2))
put("tracefile", "table", b"\x0b" + bytes(range(32)) * 25)
put("tracefile", "bigtable", b"\x0b" + b"ZI400TRACE" + bytes(range(64)) * 36)

# The golden files of the configuration-file tests, seeds of configlist and raidlu.
def golden(name):
    with open(os.path.join(HERE, "..", "tests", "configfiles", "data", name), "rb") as f:
        return f.read()


# configlist: [model][dual][revision] + file; model bit 0 QV600H; dual bit 7 a second
# controller, bits 1-3 ports 1-3 of controller 0 and bits 4-6 of controller 1 mounted
# (port 0 always); revision % 6 of 0650/M, 0651/M, 0654/D, 0658/M, 0659/M, 065A/R. Seeds:
# the exported golden lists.
put("configlist", "full", b"\x00\x80\x05" + golden("config_qv600_full.txt"))
put("configlist", "single_0650", b"\x00\x00\x00" + golden("config_qv600_0650.txt"))
put("configlist", "mapping_off", b"\x00\x80\x02" + golden("config_qv600_0654.txt"))
put("configlist", "qv600h", b"\x01\xfc\x05" + golden("config_qv600h.txt"))
# QV700 (byte 0 bit 1): [model][dual][login] + two bytes of port kinds (two bits a
# port, controller 0 port A lowest: 1 fibre, 2 NAS, 3 iSCSI) + file.
put("configlist", "qv700_fibre", b"\x02\x80\x01\x55\x55" + golden("config_qv700_fibre.txt"))
put("configlist", "qv700_iscsi", b"\x02\x00\x01\x0f\x00" + golden("config_qv700_iscsi.txt"))
put("configlist", "qv700h_mixed", b"\x03\x80\x00\xad\xaa" + golden("config_qv700h_mixed.txt"))

# raidlu: [model][device type][units][HDUs][RAID-group limit][LU limit 16 bits][drives] + file;
# model % 3: RE500, QV600, QV700. The RE500 and QV600 seeds are the export tests' golden
# lists, the QV700 seed a list of that form.
put("raidlu", "re500", b"\x00\x00\x0a\x0a\x14\x00\x40\x01" + golden("rglist_re500.txt"))
put("raidlu", "qv600", b"\x01\x00\x02\x0f\x5a\x10\x00\x01" + golden("rglist_qv600.txt"))
qv700_drives = "".join(
    "Unit%-2d,HDU%-2d   Normal      %-9s   VENDOR01    PRODUCT-A          R001       SER%-5d"
    "           146GB   FC\n" % (u, h, "Spare" if (u, h) == (1, 2) else "Data", u * 100 + h)
    for u, h in [(0, h) for h in range(12)] + [(1, 0), (1, 1), (1, 2)])
qv700 = (
    "Array unit configuration information list.\n\nQV Name : array1\n"
    "Date : 2026/12/13 11:43:03 \nMicro Program Revision : 0712/A01\nArray Unit Type : QV700S\n"
    "Serial Number : 72000001\n\n"
    "---- RAID Configuration Information ----\n"
    "    ---- RAID Configuration ----\n"
    "    RAID   RAID      Start Location     Number of HDU    Number of     Free Capacity  Type\n"
    "    Group  Level  [Unit No.   HDU No.]  in parity group  parity group        [block]\n"
    "        0  5              0          0                6             2              0  FC\n"
    "        1  1              1          0                2             1              0  FC\n"
    "\n    -- End\n\n"
    "    ---- Drive Location of RAID Group ----\n"
    "    RAID Group   Drive Location(Unit No.-HDU No.)\n"
    "             0   0-0     0-1     0-2     0-3     0-4     0-5     0-6     0-7     0-8     0-9  \n"
    "                 0-10    0-11 \n"
    "             1   1-0     1-1  \n"
    "\n    -- End\n-- End\n\n"
    "---- LU Configuration Information ----\n"
    "   LU     Capacity  Status     Staging  Number of    Number of    RAID   RAID   Number of"
    "        Stripe Size     Capacity   Type\n"
    "   No.     [block]             [block]  Current CTL  Default CTL  Group  Level  Cache"
    " Partition          [KB]     [MB/GB]\n"
    "     0        4096  Normal          32            1            0      0  5              "
    "      1            64      2.0 MB   FC\n"
    "#    5        2048  Normal           0            0            1      1  1              "
    "     --            64      1.0 MB   FC\n"
    "     1        2048  Normal           0            0            1      1  1              "
    "      0            64      1.0 MB   FC\n"
    "\n-- End\n\n"
    "---- Drive Configuration Information ----\n"
    "Location       Status      Type        Vendor ID   Product ID         Revision   Serial Number"
    "   Capacity   Drive Type\n" + qv700_drives +
    "Unit1 ,HDU3    Undefined   Data        Nothing\n"
    "\n-- End\n\n")
put("raidlu", "qv700", b"\x02\x02\x02\x0f\x5a\x10\x00\x01" + qv700.encode())
