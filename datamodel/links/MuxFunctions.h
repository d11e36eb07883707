#pragma once

#include <span>

namespace Quarx::DataModel::Objects {

/// Combines the values of a multiple link's sources, given in the order in which the sources were added.
using MuxFunction = double (*)(std::span<const double> values);

/// The function of a "mux_function" attribute: "max", "min" or "mean", each also with a "-" in front, or one of "<",
/// "<=", ">", ">=" and "=", which give 1 when every pair of neighbours passes that test and 0 otherwise.
/// Null and any other name give the mean.
MuxFunction GetMuxFunction(const char* name);

} // namespace Quarx::DataModel::Objects
