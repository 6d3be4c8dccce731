// Ids of the texts that the code shows by number: messages, captions,
// titles and prompts. A control's label has the control's own id and its
// tooltip that id + 10000; those are named with the controls.
#pragma once

// --- buttons
inline constexpr int kTextCloseButton = 5001;   // "&Close"
inline constexpr int kTextHelpButton = 5009;    // "&Help"
inline constexpr int kTextOkButton = 5100;      // "OK"
inline constexpr int kTextCancelButton = 5101;  // "Cancel"

// --- captions and titles
inline constexpr int kTextProgramTitle = 57344;    // "Pelk - Variable Star Observations"
inline constexpr int kTextArchive = 614;           // "Archive"
inline constexpr int kTextObserverSheet = 16476;   // "Observer properties"
inline constexpr int kTextProgramOptions = 16523;  // "Program Options"
inline constexpr int kTextObservers = 16531;       // "Observers"
inline constexpr int kTextFolders = 16542;         // "Folder options"
inline constexpr int kTextObserverProps = 16626;   // "Observer Properties"
inline constexpr int kTextCheckingConfig = 16621;  // "Checking configuration data"
inline constexpr int kTextOpenValidation = 16472;  // "Open validation file"
inline constexpr int kTextLoadValidation = 16585;  // "Load Validation File"
inline constexpr int kTextSelectLanguage = 184;    // "Select Language"
inline constexpr int kTextObserverList = 158;      // "Observer List"
inline constexpr int kTextStation = 205;           // "Station"
inline constexpr int kTextObserverPage = 132;      // "Observer"
inline constexpr int kTextFoldersPage = 133;       // "General" (the folders page)
inline constexpr int kTextHelpBook = 102;          // the help book's name
inline constexpr int kTextAutomaticValidation = 16552;  // "Automatic Validation"
inline constexpr int kTextChartProperties = 16611;      // "Chart Properties"

// --- the clock
inline constexpr int kTextSiderealTime = 16576;  // "Sideral Time"
inline constexpr int kTextMoonPhase = 16577;     // "Moonphase"
inline constexpr int kTextWaxingWaning = 16578;  // "WD": first letter waxing, the rest waning

// --- adding an observer
inline constexpr int kTextAddObserver = 16467;        // "Add new observer"
inline constexpr int kTextEnterObserverCode = 16468;  // "Enter namecode for the new observer"
inline constexpr int kTextObserverCodeTip = 12002;    // "Initials of the new observer"

// --- messages
inline constexpr int kTextValidationLoaded = 16466;    // "%d variable stars was loaded ..."
inline constexpr int kTextAskLoadValidation = 16469;   // "Do you want to load the validation file ..."
inline constexpr int kTextValidationFilter = 16470;    // file dialog filter list
inline constexpr int kTextValidationUnreadable = 16471;  // "Validation file cannot be opened."
inline constexpr int kTextSelectReportFolder = 16477;  // "Select Report Folder"
inline constexpr int kTextSelectDataFolder = 16478;    // "Select Database Folder"
inline constexpr int kTextAskDeleteObserver = 16532;   // "Do you really want to delete this observer ..."
inline constexpr int kTextMoveData = 16541;            // "Directory containing data has changed ..."
inline constexpr int kTextCannotMove = 16543;          // "The file %s cannot be copied."
inline constexpr int kTextValidationKind = 16550;      // "Validation file type is unknown ..."
inline constexpr int kTextBadStarName = 16583;         // "Bad variable star name."
inline constexpr int kTextNoValidationTable = 16584;   // "Validation table not found ..."
inline constexpr int kTextLanguageFailed = 16598;      // "Language file cannot be loaded"
inline constexpr int kTextDefaultLanguageUsed = 16599;  // "... the default language will be used"
inline constexpr int kTextReplaceFile = 16605;         // "File %s exists in the destination folder ..."
inline constexpr int kTextTextSize = 16618;            // "Text size must be between %d and %d"
inline constexpr int kTextBadCoordinates = 16619;      // "Bad format for longitude or latitude"
inline constexpr int kTextFolderMissing = 16622;       // "Database or report folder ... do not exist ..."
inline constexpr int kTextCodeLength = 16623;          // "Initials must be 3 character long"
inline constexpr int kTextCodeExists = 16624;          // "Initials already exist is observer list"
inline constexpr int kTextAskRenameObserver = 16625;   // "Do You really want to change observer's initials to %s?"
inline constexpr int kTextAlreadyRunning = 16628;      // "Pelk application is already running."
inline constexpr int kTextObsNotDeleted = 16680;       // "The observation file %s could not be written, so the observation was not deleted ..."

// --- observation entry
inline constexpr int kTextEnterObservations = 134;   // "Enter Observations" (title)
inline constexpr int kTextRemarksTitle = 151;        // "Observation Remarks"
inline constexpr int kTextNewObservations = 16514;   // "New Observations" (caption)
inline constexpr int kTextModifyObservation = 16535;  // "Modify observation" (caption in browser mode)
inline constexpr int kTextInvalidFields = 16513;     // "These field contain invalid data:"
inline constexpr int kTextFieldVariable = 16516;     // "Variable"
inline constexpr int kTextFieldColour = 16515;       // "Color"
inline constexpr int kTextFieldMag = 16518;          // "Mag"
inline constexpr int kTextFieldScope = 16517;        // "Scope"
inline constexpr int kTextFieldChart = 16609;        // "Chart"
inline constexpr int kTextFieldRemarkCodes = 16600;  // "Comment" (the remark-code field)
inline constexpr int kTextFieldCompStars = 16486;    // "Comparision stars"
inline constexpr int kTextCommentLabel = 1245;       // "Remar&ks" (the comment field's label)
inline constexpr int kTextRemarksNeeded = 16601;     // "Remarks needed, because Other Comment (O) was selected"
inline constexpr int kTextObsNotFound = 16520;       // "Observation not found."
inline constexpr int kTextAskDeleteObs = 16521;      // "Do you really want to delete this observation?"
inline constexpr int kTextDstNight = 16620;          // "Observations time is equal to change date of Daylight Saving Time ..."
inline constexpr int kTextTooManyRemarks = 16489;    // "Max number of remarks is four.\nUncheck some of them."
inline constexpr int kTextRemarksCaption = 16490;    // "Comments for observation"
inline constexpr int kTextModifyLabel = 16553;       // "Modify"
inline constexpr int kTextInsertLabel = 16554;       // "Insert"
inline constexpr int kTextCloseLabel = 16558;        // "Close"
inline constexpr int kTextCancelLabel = 16559;       // "Cancel"
inline constexpr int kTextBandList = 16597;          // "|p|U|B|V|Rc|Ic|Rj|Ij|R|I|u|b|y|C|CR|CV|"
inline constexpr int kTextColDateTime = 16525;       // "Date/Time"
inline constexpr int kTextColHarvard = 16481;        // "Harvard"
inline constexpr int kTextColVariable = 16482;       // "Variable"
inline constexpr int kTextColMagnitude = 16484;      // "Magnitudo"
inline constexpr int kTextColScope = 16485;          // "Scope"
inline constexpr int kTextTooLong = 16650;           // "%s: at most %d characters can be recorded, and it has %d. ..."
inline constexpr int kTextChartTooLong = 16651;      // "The chart name '%s' is longer than %d characters ..."
inline constexpr int kTextObsNotSaved = 16652;       // "The observation file\n%s\ncould not be written ..."
inline constexpr int kTextObsNoRoom = 16653;         // "The observation could not be added: there is not enough memory. ..."

// --- the report run
inline constexpr int kTextReportCaption = 16503;      // "Creating Observation Report"
inline constexpr int kTextNoReportType = 16504;       // "Valid report type has to be selected."
inline constexpr int kTextNoReportDate = 16505;       // "Valid observation date has to be selected."
inline constexpr int kTextNoReportDevice = 16506;     // "Valid device has to be selected."
inline constexpr int kTextNoBackupAction = 16528;     // "Valid backup operation has to be selected."
inline constexpr int kTextReportCreated = 16545;      // "AAVSO monthly report %s created."
inline constexpr int kTextReportTypes = 16566;        // the report types but the special one
inline constexpr int kTextReportDevices = 16567;      // "File|Mail|"
inline constexpr int kTextBackupActions = 16568;      // "(none)|Delete reported|..."
inline constexpr int kTextDestinations = 16573;       // the names of the mail destinations
inline constexpr int kTextDestinationAddresses = 16574;  // their addresses, in the same order
inline constexpr int kTextSpecialReport = 16591;      // "Special..."
inline constexpr int kTextSpecialFormats = 16592;     // "AAVSO|VSNET|Eclipsing|"
inline constexpr int kTextFormatLabel = 16593;        // "F&ormat"
inline constexpr int kTextNothingToReport = 16627;    // "No reportable observations in this date range"
inline constexpr int kTextReportFigures = 16629;      // "Observations total|Inner sanctums|Observed stars|Instruments||"
inline constexpr int kTextReportFiguresTip = 12001;   // "Statistical data of the selected observations"
inline constexpr int kTextArchiveNotWritten = 16700;  // "The archive %s could not be written, ..."
inline constexpr int kTextArchivedPart = 16701;       // "%d observations were archived in %s ..."
inline constexpr int kTextKeptInFile = 16702;         // "%d observations were kept in the observation file. ..."
inline constexpr int kTextBackupNoMemory = 16703;     // "There was not enough memory for the backup. ..."
inline constexpr int kTextReportedNotSaved = 16704;   // "The observation file %s could not be saved, ..."
inline constexpr int kTextMailNotStarted = 16705;     // "The mail program could not be started, ..."
inline constexpr int kTextMailBodyTooLong = 16706;    // "The report is too long for the body of a mail; ..."
inline constexpr int kTextMailDisabled = 16707;       // "Send mail temporary disabled on GTK platform"
inline constexpr int kTextSendingMail = 16708;        // "Sending Mail"

// --- the version upgrade
inline constexpr int kTextUpgradeCaption = 16556;  // "Upgrade to new program version"
inline constexpr int kTextUpgraded = 16557;        // "An earlier, %s program version found. ..."
inline constexpr int kTextNotConverted = 16780;    // "The colour codes of these files could not be converted ...%s"

// --- saving and reading a database, with the user told
inline constexpr int kTextNotSaved = 16810;         // "Pelk could not save the file\n%s\n\nYes: ... No: ..."
inline constexpr int kTextNotSavedStay = 16811;     // "Cancel: keep Pelk running."
inline constexpr int kTextNotReadable = 16812;      // "Pelk cannot read the file\n%s\n\nIt is left exactly as it is, ..."

// --- the About box
inline constexpr int kTextAboutTitle = 100;          // "About Pelk"
inline constexpr int kTextAboutVersion = 16563;      // "Pelk - Variable Star Observations, version 2.1.0"
inline constexpr int kTextCopyright = 57347;         // the copyright line
inline constexpr int kTextAboutBlank = 1206;         // "" (a spacer line)
inline constexpr int kTextAuthorMail = 16569;        // the author's first mail address
inline constexpr int kTextAuthorMailSubject = 16570; // "Pelk 2.1.0 questions"
inline constexpr int kTextAuthorMail2 = 16571;       // the author's second mail address
inline constexpr int kTextValidationWeb = 16572;     // where the AAVSO validation file is published
inline constexpr int kTextValidationDated = 1251;    // "The AAVSO validation file date is %s.\n..."
inline constexpr int kTextValidationUndated = 16575; // "Updates for the AAVSO validation file can be found at address:"

// --- the light curve
inline constexpr int kTextCurveButton = 16730;  // browser button
inline constexpr int kTextCurveTitle = 16731;  // window title and caption
inline constexpr int kTextCurveMenu = 16732;  // Observations menu entry
inline constexpr int kTextCurveAskStar = 16733;  // asks for the star
inline constexpr int kTextCurveArchives = 16734;  // check box
inline constexpr int kTextCurveReset = 16735;  // button
inline constexpr int kTextCurveExport = 16736;  // button
inline constexpr int kTextCurveVisual = 16737;  // legend: estimates without a band
inline constexpr int kTextCurveUncertain = 16738;  // legend
inline constexpr int kTextCurveFainter = 16739;  // legend
inline constexpr int kTextCurveMoon = 16740;  // legend: the Moon's phase
inline constexpr int kTextCurveFileTypes = 16741;  // export file types
inline constexpr int kTextCurveSizeTitle = 16742;  // export size dialog
inline constexpr int kTextCurveWidth = 16743;  // export size
inline constexpr int kTextCurveHeight = 16744;  // export size
inline constexpr int kTextCurveNotWritten = 16745;  // export failed
inline constexpr int kTextCurveNoEstimates = 16746;  // status line
inline constexpr int kTextCurveHint = 16747;  // status line
inline constexpr int kTextCurveUnreadable = 16748;  // status line
inline constexpr int kTextCurveFileUnreadable = 16749;  // status line

// --- the AAVSO Visual File Format
inline constexpr int kTextVisualFormatItem = 16710;    // "AAVSO Visual File Format" (fourth special format)
inline constexpr int kTextVisualFormatOption = 16711;  // "AAVSO reports in the AAVSO &Visual File Format"
inline constexpr int kTextVisualFormatTip = 16712;     // its tooltip
inline constexpr int kTextAavsoCodeLabel = 16713;      // "AAVSO obser&ver code"
inline constexpr int kTextAavsoCodeTip = 16714;        // its tooltip
// 16715 to 16728: what the AAVSO would refuse of a written file, and the
// checker's reasons (named in report/VisualFormat.cpp).

// --- importing estimates from AAVSO files
inline constexpr int kTextImportMenu = 16750;          // "&Import..."
inline constexpr int kTextImportTitle = 16751;         // "Import Observations"
inline constexpr int kTextImportFound = 16752;         // "%d visual estimates of %d stars ..."
inline constexpr int kTextImportObservers = 16753;     // "&Observer codes"
inline constexpr int kTextImportUnknownStars = 16754;  // "Stars not in the validation table (%d)"
inline constexpr int kTextImportAddStars = 16755;      // "&Add them to the validation table as class U"
inline constexpr int kTextImportScope = 16756;         // "&Scope of every estimate"
inline constexpr int kTextImportButton = 16757;        // "&Import"
inline constexpr int kTextImportSummary = 16758;       // "Imported: %d\nSkipped as duplicates: %d ..."
inline constexpr int kTextImportColumns = 16759;       // "Line|What happened|"
inline constexpr int kTextImportUnreadable = 16760;    // "The file %s could not be read: %s"
inline constexpr int kTextImportUnrecognised = 16761;  // "%s is neither ... nor ..."
inline constexpr int kTextImportObsNotSaved = 16762;   // "The observation file %s could not be written, ..."
inline constexpr int kTextImportStarsNotSaved = 16763; // "The validation table could not be written, ..."
inline constexpr int kTextImportNoMemory = 16764;      // "There is not enough memory for the import; ..."
inline constexpr int kTextRefusedTooFewFields = 16765; // "Too few fields: %d, and %d are needed"
inline constexpr int kTextRefusedExtraFields = 16766;  // "%d fields, but the header names %d: ..."
inline constexpr int kTextRefusedOpenQuote = 16767;    // "A quotation mark is not closed"
inline constexpr int kTextRefusedNoStar = 16768;       // "No star name"
inline constexpr int kTextRefusedLongStar = 16769;     // "The star name %s is longer than 10 characters"
inline constexpr int kTextRefusedDate = 16770;         // "%s is not a date in UT (JD or EXCEL)"
inline constexpr int kTextRefusedMagnitude = 16771;    // "The magnitude %s cannot be stored ..."
inline constexpr int kTextRefusedNotVisual = 16772;    // "Band %s: only visual estimates are imported"
inline constexpr int kTextRefusedUnknownStar = 16773;  // "%s is not in the validation table ..."
inline constexpr int kTextRefusedDuplicate = 16774;    // "Skipped as duplicate: ..."
inline constexpr int kTextImportCut = 16775;           // "Imported, but cut to fit (characters kept): %s"
inline constexpr int kTextImportNotVisualFile = 16776; // "The file holds %s observations: ..."
inline constexpr int kTextImportMissingColumn = 16777; // "The header line has no column %s."
inline constexpr int kTextImportFormats = 16778;       // "AAVSO Visual File Format|AAVSO data download|"
inline constexpr int kTextImportDateFormat = 16779;    // "The date format %s is not known: ..."
