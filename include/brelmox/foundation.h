/* Home-directory marker checks. */
#ifndef BRELMOX_FOUNDATION_H
#define BRELMOX_FOUNDATION_H

#include "brelmox/api.h"

QV_BEGIN_DECLS

/* 0 when "org.txt" in the home directory can be opened; 271 when not; 268 without a home. */
QV_API int QV_EnvironmentCheck(void);
/* 0 when the marker file "VELKOR" in the home directory can be opened; 275; 268. */
QV_API int QV_VelkorCheck(void);

QV_END_DECLS

#endif /* BRELMOX_FOUNDATION_H */
