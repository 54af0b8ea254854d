#include "framework/info/BhvInfo.h"

#include "framework/info/InfoTypeOf.h"

// The record type's descriptor, made here once for every file that looks its records up.
template const Quor::Info::InfoType& Quor::Info::InfoType::Of<Quor::Info::BhvInfo>();
