/*
 * Defines the single recursive mutex g_csData that DataLock.h declares.
 */
#include "model/DataLock.h"

DataLock g_csData;
