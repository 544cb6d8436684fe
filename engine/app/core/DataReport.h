#pragma once
// Where the readers of outside data (archives, tables, lists) report what they refuse or cut.
// Readers at this level have no log of their own; the program's owner points this at its error
// log. Until then reports go to the engine's debug log.

using DataReportFn = void (*)(void* context, const char* message, const char* name);

void SetDataReport(DataReportFn fn, void* context);
// name may be null when the report concerns no particular file.
void ReportBadData(const char* message, const char* name);
