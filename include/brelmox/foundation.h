/* Home-directory marker checks. */
#ifndef BRELMOX_FOUNDATION_H
#define BRELMOX_FOUNDATION_H

#include "brelmox/api.h"

QV_BEGIN_DECLS

/* 0 when the file "org.txt" in the home directory (BRELMOX_HOME) can be opened
   for reading, 271 when it cannot, 268 without a home directory. The content
   is not read; nothing is written to the API log. */
QV_API int QV_EnvironmentCheck(void);
/* The same test on the marker file "VELKOR": 0, 275 when it cannot be opened,
   268 without a home directory. */
QV_API int QV_VelkorCheck(void);

QV_END_DECLS

#endif /* BRELMOX_FOUNDATION_H */
