// Reads the record file of one record type into its tables, by id and by key.
// Start with `LoadInfo`; `Details::InfoXmlLoader` is the loader the record service uses.
#pragma once

#include <cstdint>

#include "framework/info/InfoTable.h"
#include "framework/info/InfoType.h"

namespace Quor::Info {

class IInfoLoader {
public:
    virtual ~IInfoLoader() = default;

    /// Single form: fresh `tables` from the file of `type`. Records without a number take
    /// `lastInfoID`, which then counts down. Errors propagate (numbers handed out stay used).
    virtual void LoadInfo(const InfoType& type, InfoTables& tables, std::uint32_t& lastInfoID) = 0;

    /// List form: records sharing an id or a key form one group, in file order.
    virtual void LoadInfo(const InfoType& type, InfoListTables& tables, std::uint32_t& lastInfoID) = 0;
};

}  // namespace Quor::Info
