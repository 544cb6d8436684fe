/*
 * Routes each bad-data report through one process-wide function pointer that is never null,
 * because passing null to the setter restores the debug-log default and drops the context.
 */
#include "engine/app/core/DataReport.h"

#include "engine/app/core/ErrorLog.h"

namespace {

void ToDebugLog(void*, const char* message, const char* name) {
    if (name)
        g_ErrorLog.Printf("%s [%s]", message, name);
    else
        g_ErrorLog.Write(message);
}

DataReportFn s_Report = &ToDebugLog;
void* s_Context = nullptr;

}  // namespace

void SetDataReport(DataReportFn fn, void* context) {
    s_Report = fn ? fn : &ToDebugLog;
    s_Context = fn ? context : nullptr;
}

void ReportBadData(const char* message, const char* name) { s_Report(s_Context, message, name); }
