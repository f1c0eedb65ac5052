/*
 * Defines g_csLink, the one program-wide recursive link lock.
 */
#include "link/LinkLock.h"

LinkLock g_csLink;
