// KRShared: the shared classes and controls of the EDXRF analysis suite. This umbrella header
// reaches the whole public interface: the platform layer, the companion stand-ins and every
// subsystem of the library.
#pragma once

// Platform layer.
#include "platform/Types.h"
#include "platform/MessageBoxTypes.h"
#include "platform/Messages.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/Object.h"
#include "platform/Exceptions.h"
#include "platform/CollectionArchive.h"
#include "platform/Array.h"
#include "platform/List.h"
#include "platform/Map.h"
#include "platform/LastError.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/ExtensionModule.h"
#include "platform/MessageBox.h"
#include "platform/Time.h"
#include "platform/FileSystemCalls.h"
#include "platform/File.h"
#include "platform/MemFile.h"
#include "platform/ResourceFile.h"
#include "platform/StdioFile.h"
#include "platform/Archive.h"
#include "platform/Variant.h"
#include "platform/Profile.h"
#include "platform/ShellFolders.h"
#include "platform/LongArray.h"
#include "platform/OwnedArray.h"
#include "platform/ControlsFwd.h"
#include "platform/Mutex.h"
#include "platform/Module.h"
#include "platform/VersionResource.h"
#include "platform/CommandLineInfo.h"
#include "platform/SystemInfo.h"
#include "platform/Shell.h"

// Drawing.
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/SysColor.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/gdi/DevMode.h"
#include "platform/gdi/Picture.h"

// Windows.
#include "platform/wnd/WindowDefs.h"
#include "platform/wnd/MessageMap.h"
#include "platform/wnd/Wnd.h"
#include "platform/wnd/WindowClass.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/Beep.h"
#include "platform/wnd/SystemMetrics.h"
#include "platform/wnd/Clipboard.h"
#include "platform/wnd/Menu.h"
#include "platform/wnd/CmdUI.h"
#include "platform/wnd/PaintDC.h"
#include "platform/wnd/Presenter.h"
#include "platform/wnd/WindowProc.h"
#include "platform/wnd/WindowObserver.h"
#if KRS_WITH_X11
#include "platform/x11/X11Presenter.h"
#endif

// Controls and dialogs.
#include "platform/ctrl/ControlKit.h"
#include "platform/ctrl/Static.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/RichPicture.h"
#include "platform/ctrl/RichEdit.h"
#include "platform/ctrl/ListBox.h"
#include "platform/ctrl/ComboBox.h"
#include "platform/ctrl/Slider.h"
#include "platform/ctrl/SpinButton.h"
#include "platform/ctrl/Progress.h"
#include "platform/ctrl/TabCtrl.h"
#include "platform/ctrl/HeaderCtrl.h"
#include "platform/ctrl/ListCtrl.h"
#include "platform/dlg/DialogTemplate.h"
#include "platform/dlg/Dialog.h"
#include "platform/dlg/DataExchange.h"
#include "platform/dlg/DialogScript.h"
#include "platform/dlg/PropertySheet.h"
#include "platform/dlg/FrameworkStrings.h"
#include "platform/dlg/FileDialog.h"
#include "platform/dlg/MessageBoxDialog.h"
#include "platform/dlg/ColorDialog.h"

// Documents and views.
#include "platform/doc/Document.h"
#include "platform/doc/View.h"
#include "platform/doc/CtrlView.h"
#include "platform/doc/FrameWnd.h"
#include "platform/doc/DocTemplate.h"
#include "platform/doc/WinApp.h"

// Grids, their cell controls, and the toolkit windows: tab windows, browse edit, layout manager,
// colour well, system information and the splash window.
#include "platform/grid/GridTypes.h"
#include "platform/grid/Style.h"
#include "platform/grid/StylesMap.h"
#include "platform/grid/GridParam.h"
#include "platform/grid/Control.h"
#include "platform/grid/EditControl.h"
#include "platform/grid/ComboBox.h"
#include "platform/grid/RadioButton.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridWnd.h"
#include "platform/grid/BrowserWnd.h"
#include "platform/toolkit/TabWnd.h"
#include "platform/toolkit/BrowseEdit.h"
#include "platform/toolkit/BrowseFileEdit.h"
#include "platform/toolkit/LayoutManager.h"
#include "platform/toolkit/WellButton.h"
#include "platform/toolkit/SysInfo.h"
#include "platform/toolkit/SplashWnd.h"

// Panels: boxes drawn into a window without being windows.
#include "platform/panel/PanelColors.h"
#include "platform/panel/Panel.h"

// Companion stand-ins: the stoichiometry library.
#include "companions/stoichiometry/ElementTables.h"
#include "companions/stoichiometry/ElementLookup.h"
#include "companions/stoichiometry/MapStringToDouble.h"
#include "companions/stoichiometry/StoichioMap.h"

// Companion stand-ins: the X-ray physics library.
#include "companions/xrayphysics/XRFPeriodic.h"

// Companion stand-ins: the X-ray line data and peak identification libraries.
#include "companions/xraydata/XrayData.h"
#include "companions/peakid/PeakID.h"

// Settings store.
#include "krshared/settings/DataPath.h"
#include "krshared/settings/INIFileHelper.h"
#include "krshared/settings/RegReplacement.h"
#include "krshared/settings/RegPathHint.h"
#include "krshared/settings/ConfigDataItem.h"
#include "krshared/settings/RegistryDataItem.h"
#include "krshared/settings/MachineSettingsCache.h"

// Library frame and resources.
#include "krshared/resources/LibraryResources.h"
#include "krshared/resources/ElementStrings.h"
#include "krshared/Version.h"

// Elements: X-ray lines.
#include "krshared/elements/LineCodes.h"
#include "krshared/elements/LineEnergies.h"
#include "krshared/elements/FluorescenceState.h"

// Elements: the periodic table control.
#include "krshared/elements/DCBuffer.h"
#include "krshared/elements/ElementBox.h"
#include "krshared/elements/ElementStateInterface.h"
#include "krshared/elements/PeriodicTable.h"

// Elements: element, formula and number input.
#include "krshared/elements/DialogElementSelection.h"
#include "krshared/elements/BrowseElementEdit.h"
#include "krshared/elements/CheckedEditCells.h"
#include "krshared/elements/CellControlResources.h"
#include "krshared/elements/CenteredRadioButton.h"

// Quantities and units.
#include "krshared/units/UnitResources.h"
#include "krshared/units/Unit.h"
#include "krshared/units/UnitConfig.h"
#include "krshared/units/Double.h"
#include "krshared/units/ThinFilmThickness.h"
#include "krshared/units/UnitComboBox.h"
#include "krshared/units/UnitsBrowserWnd.h"

// Standards and thin films.
#include "krshared/standards/StandardResources.h"
#include "krshared/standards/Component.h"
#include "krshared/standards/ThinFilmComponent.h"
#include "krshared/standards/ThinFilmLayer.h"
#include "krshared/standards/Standard.h"
#include "krshared/standards/StanLibDoc.h"
#include "krshared/standards/StandardsListCtrl.h"
#include "krshared/standards/ThinFilmResources.h"
#include "krshared/standards/TabView3D.h"
#include "krshared/standards/ThinFilmView.h"
#include "krshared/standards/ThinFilmBaseWnd.h"
#include "krshared/standards/ThinFilmGrid.h"

// Acquisition conditions and filters.
#include "krshared/conditions/FilterType.h"
#include "krshared/conditions/Filter.h"
#include "krshared/conditions/Condition.h"
#include "krshared/conditions/TestCondition.h"
#include "krshared/conditions/FilterNameInterface.h"
#include "krshared/conditions/ConditionArray.h"
#include "krshared/conditions/ConditionMap.h"
#include "krshared/conditions/CollectionHelpers.h"
#include "krshared/conditions/ConditionResources.h"

// Filter definitions and filter configurations.
#include "krshared/conditions/FilterDefs.h"
#include "krshared/conditions/SysFilterConfig.h"
#include "krshared/conditions/FilterConfig.h"
#include "krshared/conditions/MultiModelFilterConfig.h"

// The X-ray system: hardware, power supplies, geometry and advanced settings.
#include "krshared/system/SystemTypes.h"
#include "krshared/system/SystemResources.h"
#include "krshared/system/PowerSupply.h"
#include "krshared/system/GainDacSetting.h"
#include "krshared/system/XRaySystem.h"
#include "krshared/system/SystemGeometry.h"
#include "krshared/system/MultiModelSystemGeometry.h"
#include "krshared/system/AdvancedSettings.h"

// Spectra.
#include "krshared/spectrum/SpectrumResources.h"
#include "krshared/spectrum/SpectrumHeader.h"
#include "krshared/spectrum/Spectrum.h"
#include "krshared/spectrum/Statistics.h"
#include "krshared/spectrum/SplineFit.h"
#include "krshared/spectrum/Split.h"
#include "krshared/spectrum/TopHat.h"
#include "krshared/spectrum/EscapePeaks.h"
#include "krshared/spectrum/ChannelData.h"
#include "krshared/spectrum/PeakIDSettings.h"
#include "krshared/spectrum/DialogPeakIDSetup.h"

// Spectrum display.
#include "krshared/display/DisplayResources.h"
#include "krshared/display/SpectrumWnd.h"
#include "krshared/display/EnergyGridWnd.h"
#include "krshared/display/SpectrumView.h"
#include "krshared/display/SpectrumViewResources.h"
#include "krshared/display/DialogOverlaySetup.h"

// Condition editors: the region-of-interest and optimized-elements pages.
#include "krshared/conditions/RoiPage.h"
#include "krshared/conditions/OptimizedElementsPage.h"

// Reports: the RTF builder, its manipulators and the report helpers.
#include "krshared/reports/RTFTextAttributes.h"
#include "krshared/reports/RTFBuilder.h"
#include "krshared/reports/RTFManip.h"
#include "krshared/reports/RTFReport.h"
#include "krshared/reports/RichEditCtrlEx.h"

// Application support: the log file, version information, the command line, dialog data
// exchange helpers and small controls.
#include "krshared/support/SupportResources.h"
#include "krshared/support/LogFile.h"
#include "krshared/support/VersionInfo.h"
#include "krshared/support/KRCommandLineInfo.h"
#include "krshared/support/DataExchangeHelpers.h"
#include "krshared/support/IPAddress.h"
#include "krshared/support/MaskedEditCtrl.h"
#include "krshared/support/MapObToOb.h"
#include "krshared/support/BrowseFileEditRefocus.h"
#include "krshared/support/DialogMessageBox.h"
#include "krshared/support/PasswordDialog.h"
#include "krshared/support/StaticLink.h"
#include "krshared/support/AboutDlg.h"
#include "krshared/support/SplashScreen.h"
#include "krshared/support/ReloadDocManager.h"
#include "krshared/support/HeaderCtrlEx.h"
#include "krshared/support/ListEx.h"
#include "krshared/support/ListCtrlEx.h"
#include "krshared/support/ListViewEx.h"

// Condition and filter editors: the sheets, their pages and the two editor functions.
#include "krshared/conditions/ConditionEditorResources.h"
#include "krshared/conditions/ConditionPage.h"
#include "krshared/conditions/FilterPage.h"
#include "krshared/conditions/ConditionPropertySheet.h"
#include "krshared/conditions/EditConditionPropertySheet.h"
#include "krshared/conditions/EditFilterPropertySheet.h"
#include "krshared/conditions/ConditionEditors.h"
