/*
 * Defines the process-wide values the header declares; as globals, each starts zero.
 */
#include "data/process_state.h"

char SettingsPath[PathSize];
int32_t EditRequest;
int32_t TaskBarOption;
uint32_t TimerPeriod;
