#pragma once

#include <string>

#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/ports/IPlayfabData.h"

// A save module whose one record is also its cloud module: the cloud key is the save key and the
// cloud texts are the record's JSON, as the local save writes it.
template <class Record>
class PlayfabRecord : public molvane::SaveableRecord<Record>, public IPlayfabData {
public:
    explicit PlayfabRecord(std::string saveKey) : molvane::SaveableRecord<Record>(std::move(saveKey)) {}

    std::string Key() const override { return this->SaveKey(); }
    std::string ExportData() override { return molvane::RecordToJson(this->_saveData).dump(); }
    // Replaces the record; the changed flag is left as it is. A text that cannot be read leaves the
    // record as it was.
    void ImportData(const std::string& data) override {
        if (auto imported = molvane::ReadReplacementRecord<Record>(data, this->SaveKey()))
            this->_saveData = std::move(*imported);
    }
    std::string GetDefaultData() override { return molvane::RecordToJson(Record{}).dump(); }
};
