#pragma once

#include <cstdint>

// A control's host value spans the signed 32-bit range: the minimum of its own range is the smallest value.

/// Values outside the range count as its nearer end. An empty range, and a NaN, give the smallest value.
int32_t RangeDoubleToControlLong(double value, double minimum, double maximum);
int32_t RangeValueToControlLong(int32_t value, int32_t minimum, int32_t maximum);

double ControlLongToRangeDouble(int32_t hostValue, double minimum, double maximum);

/// Rounds to the nearest.
int32_t ControlLongToRangeValue(int32_t hostValue, int32_t minimum, int32_t maximum);
