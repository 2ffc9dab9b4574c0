/*
 * Declares the convert verb so that the verb table can list it.
 */
#pragma once

#include "cli/CliVerb.h"

extern const CliVerb kConvertVerb;
