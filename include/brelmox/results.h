/* Result codes of the QV_* functions. 0 is success; everything else is a code. */
#ifndef BRELMOX_RESULTS_H
#define BRELMOX_RESULTS_H

/* Registry and local errors. */
#define QV_OK 0
#define QV_ERR_REGISTRY_OPEN 1          /* a registry file cannot be opened */
#define QV_ERR_REGISTRY_CONTENT 2       /* invalid registry content */
#define QV_ERR_ALREADY_REGISTERED 3     /* name already registered */
#define QV_ERR_NOT_REGISTERED 4         /* unit not registered */
#define QV_ERR_CONFIG_MISMATCH 5        /* array configuration differs from its registration */
#define QV_ERR_REGISTRY_FULL 6          /* registry full */
#define QV_ERR_TOO_MANY_GROUPS 7        /* a 201st group */
#define QV_ERR_PARAM_MISMATCH 8         /* array does not match the registration parameters */
#define QV_ERR_UNSUPPORTED_MICRO 257    /* unsupported microprogram version */
#define QV_ERR_INVALID_PARAMETER 258    /* invalid parameter */
#define QV_ERR_CONTROLLER_INVALID 259   /* controller not valid */
#define QV_ERR_FILE_OPEN 260            /* file cannot be opened */
#define QV_ERR_FILE_CONTENT 261         /* invalid file content */
#define QV_ERR_SERIAL_BUSY 262          /* the serial line answered busy twice */
#define QV_ERR_WRITE 265                /* write error */
#define QV_ERR_UNSUPPORTED_CONFIG 267   /* unsupported configuration */
#define QV_ERR_PATH 268                 /* path (home directory) or memory */
#define QV_ERR_JAVA_NOT_LISTED 270      /* Java version not listed */
#define QV_ERR_ORG_MISSING 271          /* "org.txt" missing */
#define QV_ERR_MARKER_MISSING 275       /* marker file missing */
#define QV_ERR_KEY_ABSENT 278           /* key absent from a key-value file */
#define QV_ERR_UNSUPPORTED_DEVICE 279   /* unsupported device */
#define QV_ERR_PFM_FILE 284             /* performance file cannot be created */
#define QV_ERR_JAVA_NEWER 286           /* Java version newer than a listed one */
/* A change mask names an option the array does not support, or an unknown one. */
#define QV_ERR_UNSUPPORTED_CHANGE 1313
#define QV_ERR_BAD_IP_ADDRESS 1408
#define QV_ERR_BAD_SUBNET_MASK 1409
#define QV_ERR_BAD_GATEWAY 1410
#define QV_ERR_SEND_FAILED 4098         /* a message could not be sent to the controller */
#define QV_ERR_REBOOT_TIMEOUT 4103      /* no answer after a reboot */
#define QV_ERR_PATH_TOO_LONG 4105
#define QV_ERR_NO_NAS_NODE 4164
#define QV_ERR_PORT_UNUSABLE 4197

/* Transport and protocol. */
#define QV_ERR_BUSY 0x10000
#define QV_ERR_TASK_SET_FULL 0x20000
#define QV_ERR_INTERFACE 0x40000        /* interface error or unusable reply */
#define QV_ERR_CONNECT 0x60000          /* connection failed or timed out */
#define QV_ERR_NO_REPLY 0x70000
#define QV_ERR_REQUEST_SENSE 0x90000
#define QV_ERR_QV700_REBOOT_COMM 0x2000

/* A SCSI check condition: 0x1000000 + (key << 16) + (asc << 8) + ascq. */
#define QV_CHECK_CONDITION(key, asc, ascq) \
    (0x1000000 + ((key) << 16) + ((asc) << 8) + (ascq))
/* The array's own detail codes: 0x3000000 + (function << 16) + detail. */
#define QV_DETAIL_CODE(func, detail) (0x3000000 + ((func) << 16) + (detail))
/* The check condition that controller selection and cache sync count as success. */
#define QV_CC_CONTROLLER_OK 0x1029501

#define QV_ERR_INTERNAL 0xFFFE
#define QV_ERR_NO_MEMORY 0xFFFF

#endif /* BRELMOX_RESULTS_H */
